// The template engine the report benchmarks compare with: docxtemplater filling a form
// (three paragraphs with seven fields in a field font and a page break per record) or a table
// of four columns (one row per record), with the records the benchmarks write.
//
//     NODE_PATH=<folder>/node_modules node docxtemplater-peer.js form|many|table RECORDS [OUT]
//
// "many" fills the form template once per record and writes one document per record.
// docxtemplater and pizzip come from npm into a scratch folder outside the sources. Prints
// "seconds peak-MB": the time of the fill and the write of the result, and the process's peak
// resident memory.
'use strict';
const fs = require('fs');
const PizZip = require('pizzip');
const Docxtemplater = require('docxtemplater');

const kind = process.argv[2];
const count = parseInt(process.argv[3], 10);
const out = process.argv[4] || `/tmp/peer-${process.pid}.docx`;

function run(text, field) {
    const font = field ? '<w:rPr><w:rFonts w:ascii="Arial" w:hAnsi="Arial"/><w:b/><w:u w:val="single"/><w:color w:val="FF0000"/><w:sz w:val="20"/></w:rPr>' : '';
    return `<w:r>${font}<w:t xml:space="preserve">${text}</w:t></w:r>`;
}
const para = (runs) => `<w:p>${runs}</w:p>`;
const cell = (runs) => `<w:tc><w:tcPr><w:tcW w:w="2000" w:type="dxa"/></w:tcPr>${para(runs)}</w:tc>`;

function body() {
    if (kind !== 'table')
        return para(run('{#records}Dear ') + run('{name}', true) + run(' of ') + run('{city}', true) + run(','))
            + para(run('your balance is ') + run('{amount}', true) + run(' for ') + run('{qty}', true)
                   + run(' items since ') + run('{since}', true) + run(' (active ') + run('{active}', true) + run(').'))
            + para(run('Note: ') + run('{note}', true))
            + para('<w:r><w:br w:type="page"/></w:r>' + run('{/records}'));
    const row = (cells) => `<w:tr>${cells.map((c) => cell(run(c))).join('')}</w:tr>`;
    return para(run('Customers'))
        + '<w:tbl><w:tblPr><w:tblW w:w="8000" w:type="dxa"/></w:tblPr>'
        + row(['Name', 'City', 'Amount', 'Qty'])
        + row(['{#rows}{name}', '{city}', '{amount}', '{qty}{/rows}'])
        + '</w:tbl>' + para(run('End of the list'));
}

function template() {
    const zip = new PizZip();
    zip.file('[Content_Types].xml', '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
        + '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
        + '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
        + '<Default Extension="xml" ContentType="application/xml"/>'
        + '<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>'
        + '</Types>');
    zip.file('_rels/.rels', '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
        + '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        + '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>'
        + '</Relationships>');
    zip.file('word/document.xml', '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
        + '<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>'
        + body() + '<w:sectPr/></w:body></w:document>');
    return zip.generate({type: 'nodebuffer'});
}

function records() {
    const list = [];
    for (let i = 0; i < count; ++i) {
        const since = new Date(Date.UTC(1990, 0, 1) + (i % 9000) * 86400000).toISOString().slice(0, 10);
        list.push({name: `Customer number ${i + 1}`, city: `City ${i % 97}`, amount: String((i % 1000) * 1.25),
                   qty: String(i % 300), since, active: i % 3 !== 0 ? 'True' : 'False', note: `Note ${i}`});
    }
    return list;
}

const blank = template();
const data = records();
const start = process.hrtime.bigint();
const fill = (values) => {
    const doc = new Docxtemplater(new PizZip(blank), {paragraphLoop: true, linebreaks: true});
    doc.render(values);
    fs.writeFileSync(out, doc.getZip().generate({type: 'nodebuffer', compression: 'DEFLATE'}));
};
if (kind === 'many')
    for (const record of data)
        fill({records: [record]});
else
    fill(kind === 'form' ? {records: data} : {rows: data});
const seconds = Number(process.hrtime.bigint() - start) / 1e9;
if (!process.argv[4])
    fs.unlinkSync(out);
console.log(`${seconds.toFixed(3)} ${(process.resourceUsage().maxRSS / 1024).toFixed(1)}`);
