#!/usr/bin/env bash
# Installs what is needed, builds, and runs the main job: the designer mervolt, in its batch run
# and headless, makes the three sample reports of examples/reports over the sample tables of
# examples/data, into build/main-job/out/:
#   customers.doc        a form report: one customer sheet per customer
#   shop-lists.doc       a columnar report: three tables (customers, large orders, order items)
#   customer-orders.doc  a master-detail report: each customer's sheet with a table of its orders
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
bash scripts/install-deps.sh
bash scripts/build.sh
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"

# The job's folder as the report parameters files expect it: the tables in data/, the blanks in
# blanks/ (their scan caches are written beside them), the results in out/.
job="$root/build/main-job"
rm -rf "$job/data" "$job/blanks"
mkdir -p "$job/out" "$job/data" "$job/blanks"
cp "$root"/examples/data/* "$job/data/"
cp "$root"/examples/blanks/*.rtf "$job/blanks/"
cp "$root"/examples/reports/*.rep "$job/"
export MERVOLT_HOME="${MERVOLT_HOME:-$job/home}"
cd "$job"

for report in customers shop-lists customer-orders; do
  rm -f "out/$report.doc"
  if "$root/build/bin/mervolt" "$report.rep" 2>"out/$report.log"; then
    echo "Made $job/out/$report.doc"
  else
    echo "mervolt $report.rep made no report; see $job/out/$report.log" >&2
    exit 1
  fi
done
echo "The results are RTF (.doc); open one in the word processor: build/bin/wordhost build/main-job/out/customers.doc"
echo "or with LibreOffice: soffice build/main-job/out/customers.doc"
