// Blanks made in a model for the table tests.
#pragma once

class QTextTable;
class TWordDocument;

// "Title", a table of two rows of three columns whose cells differ in width, borders and
// paragraph formats, its second row kept together, with a cell of two paragraphs (the second
// centred) and a cell whose text and mark are bold, then "End". Returns the table.
QTextTable *CellLooksBlank(TWordDocument &document);
