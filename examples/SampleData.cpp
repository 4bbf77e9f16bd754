// Writes the sample database into a folder: customers, orders and order items of a small dive
// shop, as Paradox tables (customer.db, orders.db, items.db, with customer.mb for long memos)
// and as dBASE tables (customer.dbf, orders.dbf, items.dbf, with customer.dbt).
//
// The records come from a fixed seed, so every run writes the same values. Both formats hold
// the same fields under the same names (at most 10 characters, as dBASE allows) with the
// nearest type each format has; customer notes are memos with line breaks, ACTIVE and PAID are
// logical fields, and some customers have no city or no notes (null values).
#include "CommandLine.h"
#include "DataError.h"
#include "TableWriter.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QRandomGenerator>
#include <cstdio>

namespace {

constexpr int Customers = 30;
constexpr int Orders = 100;
constexpr int ItemsPerOrderMax = 5;
constexpr quint32 Seed = 1221;

const char *const Companies[] = {
    "Coral Lantern Divers", "Harbour Fin Supply", "Saltmarsh Scuba", "Northreef Outfitters", "Pelican Point Diving",
    "Bluewater Gear Co.", "Kelp Forest Club", "Anchor & Tide", "Seaglass Aquatics", "Driftwood Dive Shop",
    "Lagoon Line Ltd.", "Tidepool Traders", "Deep Current Club", "Sandbar Sports", "Reef Runner Centre",
    "Manta Bay Supply", "Shoal Water Divers", "Turtle Cove Gear", "Nina's Dive Depot", "Breakwater Scuba",
    "Starfish Sports Center", "Clearwater Dive Hut", "Gulfstream Gear, Inc.", "Harbourlight Enterprises", "Moss & Pebble Co.",
    "Sounding Line, Ltd.", "Wavecrest Divers", "Sunken Bell Supply", "Porthole Dive Center", "Undertow Scuba Company",
};
const char *const Cities[] = {"Port Ellis", "Marrow Bay", "Saint Anselm", "Westhaven", "Calder Point", "Nordby",
                              "Lindenport", "Cabo Verde Alto", "Fairhollow", "Ostrava Bay", "Sandown Reach", "Kestrel Harbour"};
const char *const Countries[] = {"US", "Bahamas", "Cyprus", "British West Indies", "Canada", "Colombia", "Jamaica", "Australia"};
const char *const Parts[] = {"Fins", "Mask", "Snorkel", "Regulator", "Tank", "Wet suit", "Dive computer", "Knife"};
const double Prices[] = {45.5, 32, 12.95, 389, 240, 199.99, 549, 27.5};
const char *const ShipVia[] = {"UPS", "DHL", "FedEx", "Emery", "US Mail"};

QList<TWriteRecord> CustomerRecords(QRandomGenerator &random)
{
    QList<TWriteRecord> records;
    for (int i = 0; i < Customers; ++i) {
        const int no = 1221 + i * 10;
        QVariant city = QString(Cities[i % std::size(Cities)]);
        if (i % 9 == 4)
            city = QVariant(); // no city given
        QVariant notes;
        if (i % 3 == 0)
            notes = QString("Customer since the shop opened.\r\nPrefers %1 shipping.\r\nCall before delivery.")
                        .arg(ShipVia[i % std::size(ShipVia)]);
        else if (i % 3 == 1)
            notes = QString("Pays on time.");
        const QDate since = QDate(1988, 1, 4).addDays(random.bounded(2500));
        records.append({no, QString(Companies[i]), city, QString(Countries[i % std::size(Countries)]), since,
                        double(random.bounded(200)) * 250, i % 7 != 3, notes});
    }
    return records;
}

void Write(const QString &folder)
{
    QDir().mkpath(folder);
    QRandomGenerator random(Seed);
    const QList<TWriteRecord> customers = CustomerRecords(random);
    QList<TWriteRecord> orders, items;
    for (int o = 0; o < Orders; ++o) {
        const int orderNo = 1001 + o;
        const int customer = 1221 + int(random.bounded(Customers)) * 10;
        const QDate sold = QDate(1988, 4, 3).addDays(o * 9 + int(random.bounded(9)));
        const int count = 1 + int(random.bounded(ItemsPerOrderMax));
        double total = 0;
        for (int k = 0; k < count; ++k) {
            const int part = int(random.bounded(int(std::size(Parts))));
            const int qty = 1 + int(random.bounded(10));
            const double discount = (random.bounded(4) == 0) ? 0.1 : 0.0;
            total += qty * Prices[part] * (1 - discount);
            items.append({orderNo, k + 1, QString(Parts[part]), qty, Prices[part], discount});
        }
        total = qRound64(total * 100) / 100.0;
        orders.append({orderNo, customer, sold, QString(ShipVia[random.bounded(int(std::size(ShipVia)))]), total,
                       random.bounded(5) != 0});
    }
    // Paradox: I long, A alpha, D date, $ money, L logical, M memo, S short, N number.
    WriteParadoxTable(folder + "/customer.db",
                      {{"CUSTNO", 'I'}, {"COMPANY", 'A', 30}, {"CITY", 'A', 20}, {"COUNTRY", 'A', 20},
                       {"SINCE", 'D'}, {"CREDIT", '$'}, {"ACTIVE", 'L'}, {"NOTES", 'M', 30}},
                      customers);
    WriteParadoxTable(folder + "/orders.db",
                      {{"ORDERNO", 'I'}, {"CUSTNO", 'I'}, {"SALEDATE", 'D'}, {"SHIPVIA", 'A', 7},
                       {"TOTAL", '$'}, {"PAID", 'L'}},
                      orders);
    WriteParadoxTable(folder + "/items.db",
                      {{"ORDERNO", 'I'}, {"ITEMNO", 'S'}, {"PART", 'A', 20}, {"QTY", 'S'}, {"PRICE", '$'},
                       {"DISCOUNT", 'N'}},
                      items);
    // dBASE: N numbers (with decimals for money), C character, D date, L logical, M memo, F float.
    WriteDbaseTable(folder + "/customer.dbf",
                    {{"CUSTNO", 'N', 6}, {"COMPANY", 'C', 30}, {"CITY", 'C', 20}, {"COUNTRY", 'C', 20},
                     {"SINCE", 'D'}, {"CREDIT", 'N', 10, 2}, {"ACTIVE", 'L'}, {"NOTES", 'M'}},
                    customers);
    WriteDbaseTable(folder + "/orders.dbf",
                    {{"ORDERNO", 'N', 6}, {"CUSTNO", 'N', 6}, {"SALEDATE", 'D'}, {"SHIPVIA", 'C', 7},
                     {"TOTAL", 'N', 10, 2}, {"PAID", 'L'}},
                    orders);
    WriteDbaseTable(folder + "/items.dbf",
                    {{"ORDERNO", 'N', 6}, {"ITEMNO", 'N', 3}, {"PART", 'C', 20}, {"QTY", 'N', 3},
                     {"PRICE", 'N', 10, 2}, {"DISCOUNT", 'F', 6, 2}},
                    items);
    printf("%d customers, %d orders, %lld order items written to %s\n", Customers, Orders,
           static_cast<long long>(items.size()), qPrintable(folder));
}

} // namespace

int main(int argc, char **argv)
{
    int exitCode = 0;
    if (AnswerUsage(argc, argv, 1, 1, "FOLDER", &exitCode))
        return exitCode;
    QCoreApplication app(argc, argv);
    try {
        Write(QString::fromLocal8Bit(argv[1]));
    } catch (const Exception &e) {
        fprintf(stderr, "%s\n", qPrintable(e.Message()));
        return 1;
    }
    return 0;
}
