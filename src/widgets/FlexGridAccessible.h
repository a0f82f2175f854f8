#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// The accessible table of a FlexGrid, as QAccessible's factory (QAccessible::installFactory):
// what a screen reader reads of the grid. Its children are numbered as Qt numbers a table's (the
// corner, the column headers, then each row's header and cells), so the events the view sends
// (the current cell, the selection) name the cells it hands out.
//
// A grid may hold a row per respondent of a large survey. A screen reader that walks every cell
// would leave behind an accessible object per cell, and each row inserted or removed would then
// renumber them all. The table keeps the objects of the rows in view, of the current row and of
// the headers, and of the cells asked for most recently; others are let go as more are made and
// made again when asked for. Objects kept follow the rows inserted and removed; a reset of the
// model lets them all go.
QAccessibleInterface* flexGridAccessible(const QString& className, QObject* object);
