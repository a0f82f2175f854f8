// What a screen reader reads of a FlexGrid: a table numbered as Qt numbers a table view's children
// (the numbers the view's focus and selection events carry), with cell and header names, the
// current cell, and accessible objects that stay few and follow the rows inserted and removed.
#include "TestEnvironment.h"
#include "widgets/FlexGrid.h"

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QtTest>

#include <algorithm>
#include <vector>

namespace {

// The rows of a grid from a list of its own, as the respondent list gives them.
class Rows : public FlexGridSource {
public:
    explicit Rows(int count)
    {
        for (int i = 0; i < count; ++i)
            ids.push_back(i);
    }
    int rowCount() const override { return int(ids.size()); }
    QString text(int row, int col) override { return QStringLiteral("r%1c%2").arg(ids[size_t(row)]).arg(col); }
    qint32 rowData(int row) const override { return ids[size_t(row)]; }
    void prefetch(int, int) override { }

    std::vector<int> ids;
};

QAccessibleInterface* tableOf(QWidget* view)
{
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view);
    return table && table->tableInterface() ? table : nullptr;
}

bool alive(QAccessible::Id id)
{
    return QAccessible::accessibleInterface(id) != nullptr;
}

// A grid of three columns over `rows`, in a window that shows about ten rows.
struct SourceGrid {
    Rows rows;
    FlexGrid grid;
    QAccessibleInterface* table = nullptr;

    explicit SourceGrid(int count)
        : rows(count)
    {
        grid.setCols(3);
        for (int col = 0; col < 3; ++col)
            grid.setTextMatrix(0, col, QStringLiteral("H%1").arg(col));
        grid.setSelectionBehavior(QAbstractItemView::SelectRows);
        grid.setSource(&rows);
        grid.resize(400, grid.horizontalHeader()->height() + 10 * grid.verticalHeader()->defaultSectionSize());
        grid.show();
        grid.setRow(1);
        table = tableOf(&grid);
    }
    ~SourceGrid() { grid.setSource(nullptr); }

    void insert(int first, int count)
    {
        for (int i = 0; i < count; ++i)
            rows.ids.insert(rows.ids.begin() + first + i, 1000 + i);
        grid.gridModel()->sourceRowsInserted(first, count);
    }
    void remove(int first, int count)
    {
        rows.ids.erase(rows.ids.begin() + first, rows.ids.begin() + first + count);
        grid.gridModel()->sourceRowsRemoved(first, count);
    }
};

} // namespace

class FlexGridAccessibleTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each child of the grid's table is the one Qt's own table of a table view gives at that
    // number, with the same role and name: a grid with a fixed column (its captions are row
    // headers) and one without (the row headers are there but hidden, as in Qt's).
    void childrenAreNumberedAsATableViewsChildren_data()
    {
        QTest::addColumn<int>("fixedCols");
        QTest::newRow("no fixed column") << 0;
        QTest::newRow("a fixed column") << 1;
    }
    void childrenAreNumberedAsATableViewsChildren()
    {
        QFETCH(int, fixedCols);
        FlexGrid grid(nullptr, fixedCols);
        grid.setCols(3 + fixedCols);
        grid.setRows(5);
        QStandardItemModel model(4, 3);
        for (int r = 0; r < 5; ++r) {
            for (int c = 0; c < 3 + fixedCols; ++c) {
                const QString text = QStringLiteral("%1/%2").arg(r).arg(c);
                grid.setTextMatrix(r, c, text);
                if (r == 0 && c >= fixedCols)
                    model.setHeaderData(c - fixedCols, Qt::Horizontal, text);
                else if (c < fixedCols)
                    model.setHeaderData(r - 1, Qt::Vertical, text);
                else
                    model.setItem(r - 1, c - fixedCols, new QStandardItem(text));
            }
            if (r > 0 && fixedCols == 0)
                model.setHeaderData(r - 1, Qt::Vertical, QString());
        }
        QTableView view;
        view.setModel(&model);
        view.verticalHeader()->setVisible(fixedCols > 0);
        grid.show();
        view.show();

        QAccessibleInterface* ours = tableOf(&grid);
        QAccessibleInterface* qts = tableOf(&view);
        QVERIFY(ours && qts);
        QCOMPARE(ours->role(), QAccessible::Table);
        QCOMPARE(ours->tableInterface()->rowCount(), 4);
        QCOMPARE(ours->tableInterface()->columnCount(), 3);
        QCOMPARE(ours->childCount(), qts->childCount());
        for (int i = 0; i < qts->childCount(); ++i) {
            QAccessibleInterface* mine = ours->child(i);
            QAccessibleInterface* theirs = qts->child(i);
            QVERIFY(mine && theirs);
            QCOMPARE(mine->role(), theirs->role());
            if (mine->role() != QAccessible::Pane) {
                QCOMPARE(mine->text(QAccessible::Name), theirs->text(QAccessible::Name));
                QCOMPARE(mine->state().invisible, theirs->state().invisible);
            }
            QCOMPARE(ours->indexOfChild(mine), i);
            QCOMPARE(mine->parent(), ours);
            if (QAccessibleTableCellInterface* cell = mine->tableCellInterface()) {
                QCOMPARE(cell->rowIndex(), theirs->tableCellInterface()->rowIndex());
                QCOMPARE(cell->columnIndex(), theirs->tableCellInterface()->columnIndex());
                QCOMPARE(ours->tableInterface()->cellAt(cell->rowIndex(), cell->columnIndex()), mine);
                // A cell's headers: its column's caption, and its row's where the grid shows one.
                QCOMPARE(cell->columnHeaderCells().value(0)->text(QAccessible::Name),
                    grid.textMatrix(0, cell->columnIndex() + fixedCols));
                QCOMPARE(cell->rowHeaderCells().size(), fixedCols);
                if (fixedCols > 0)
                    QCOMPARE(cell->rowHeaderCells().value(0)->text(QAccessible::Name),
                        grid.textMatrix(cell->rowIndex() + 1, 0));
            }
        }
        QVERIFY(!ours->tableInterface()->cellAt(4, 0));
        QVERIFY(!ours->child(ours->childCount()));
    }

    // The current cell is the table's focus child, focused and selected with its row; a row
    // selected through the table, or a cell's Toggle action, becomes the grid's current row.
    void theCurrentCellIsTheFocusChildAndCanBeChosen()
    {
        SourceGrid g(30);
        QAccessibleTableInterface* table = g.table->tableInterface();
        g.grid.setRow(3);
        QAccessibleInterface* focus = g.table->focusChild();
        QVERIFY(focus);
        QCOMPARE(focus->tableCellInterface()->rowIndex(), 2);
        QCOMPARE(focus->text(QAccessible::Name), g.grid.textMatrix(3, 0));
        QVERIFY(focus->state().focused);
        QVERIFY(focus->state().selected);
        QVERIFY(table->cellAt(2, 2)->state().selected);
        QVERIFY(!table->cellAt(4, 0)->state().selected);
        QCOMPARE(table->selectedRows(), QList<int> { 2 });
        QVERIFY(table->isRowSelected(2));

        QVERIFY(table->selectRow(6));
        QCOMPARE(g.grid.row(), 7);
        QCOMPARE(g.table->focusChild(), table->cellAt(6, 0));
        QVERIFY(!table->selectColumn(1)); // the grid selects rows

        QAccessibleInterface* cell = table->cellAt(9, 1);
        QCOMPARE(cell->actionInterface()->actionNames(), QStringList { QAccessibleActionInterface::toggleAction() });
        cell->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QCOMPARE(g.grid.row(), 10);
        QCOMPARE(g.grid.col(), 1);
        QCOMPARE(g.table->focusChild(), cell);
    }

    // The objects of the cells kept follow the rows inserted and removed above them; those of
    // rows removed, and all of them on a reset, are let go.
    void keptObjectsFollowTheRows()
    {
        SourceGrid g(50);
        QAccessibleTableInterface* table = g.table->tableInterface();
        QAccessibleInterface* five = table->cellAt(5, 1);
        QAccessibleInterface* seven = table->cellAt(7, 2);
        QAccessibleInterface* header = five->tableCellInterface()->columnHeaderCells().value(0);
        const QAccessible::Id fiveId = QAccessible::uniqueId(five);
        const QAccessible::Id sevenId = QAccessible::uniqueId(seven);
        const QAccessible::Id headerId = QAccessible::uniqueId(header);
        QCOMPARE(five->text(QAccessible::Name), QStringLiteral("r5c1"));

        g.insert(3, 2);
        QVERIFY(alive(fiveId));
        QCOMPARE(five->tableCellInterface()->rowIndex(), 7);
        QCOMPARE(five->text(QAccessible::Name), QStringLiteral("r5c1"));
        QCOMPARE(table->cellAt(7, 1), five);
        QCOMPARE(g.table->indexOfChild(five), 8 * 4 + 2);
        QCOMPARE(g.table->child(8 * 4 + 2), five);
        QCOMPARE(table->cellAt(3, 1)->text(QAccessible::Name), QStringLiteral("r1000c1"));
        QCOMPARE(seven->tableCellInterface()->rowIndex(), 9);

        g.remove(6, 2); // the rows of r4 and r5
        QVERIFY(!alive(fiveId));
        QVERIFY(alive(sevenId));
        QCOMPARE(seven->tableCellInterface()->rowIndex(), 7);
        QCOMPARE(seven->text(QAccessible::Name), QStringLiteral("r7c2"));
        QCOMPARE(table->cellAt(7, 2), seven);
        QCOMPARE(table->rowCount(), 50);
        QVERIFY(alive(headerId));

        g.grid.gridModel()->sourceReset();
        QVERIFY(!alive(sevenId));
        QVERIFY(!alive(headerId));
        QCOMPARE(table->cellAt(7, 2)->text(QAccessible::Name), QStringLiteral("r7c2"));
    }

    // A walk over every cell of a long list leaves few objects behind: those of the rows in view,
    // the current row and the headers stay the same objects, and an object stays valid while its
    // caller asks for a few more.
    void aWalkOverEveryCellKeepsFewObjects()
    {
        SourceGrid g(20000);
        QAccessibleTableInterface* table = g.table->tableInterface();
        g.grid.setRow(2001);
        g.grid.scrollTo(g.grid.model()->index(500, 0), QAbstractItemView::PositionAtTop);
        const int firstInView = g.grid.rowAt(0);
        QVERIFY(firstInView >= 0);
        const QAccessible::Id inView = QAccessible::uniqueId(table->cellAt(firstInView + 3, 1));
        const QAccessible::Id current = QAccessible::uniqueId(g.table->focusChild());
        const QAccessible::Id header
            = QAccessible::uniqueId(table->cellAt(0, 2)->tableCellInterface()->columnHeaderCells().value(0));

        std::vector<QAccessible::Id> walked;
        // Every 100th cell is held while the next 100 are asked for.
        QAccessibleInterface* held = nullptr;
        QString heldName;
        for (int row = 0; row < table->rowCount(); ++row) {
            for (int col = 0; col < table->columnCount(); ++col) {
                QAccessibleInterface* cell = table->cellAt(row, col);
                QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("r%1c%2").arg(row).arg(col));
                walked.push_back(QAccessible::uniqueId(cell));
                if (walked.size() % 100 == 0) {
                    if (held) {
                        QVERIFY(alive(walked[walked.size() - 101]));
                        QCOMPARE(held->text(QAccessible::Name), heldName);
                    }
                    held = cell;
                    heldName = cell->text(QAccessible::Name);
                }
            }
        }
        QCOMPARE(walked.size(), size_t(60000));
        const auto kept = std::count_if(walked.begin(), walked.end(), alive);
        QVERIFY2(kept < 2048, qPrintable(QString::number(kept)));
        QVERIFY(alive(inView));
        QVERIFY(alive(current));
        QVERIFY(alive(header));
        QCOMPARE(table->cellAt(firstInView + 3, 1), QAccessible::accessibleInterface(inView));
        QCOMPARE(g.table->focusChild(), QAccessible::accessibleInterface(current));

        // A row inserted moves only what is kept.
        g.insert(0, 1);
        QCOMPARE(QAccessible::accessibleInterface(current)->tableCellInterface()->rowIndex(), 2001);
        QVERIFY(std::count_if(walked.begin(), walked.end(), alive) <= kept);
    }
};

int main(int argc, char** argv)
{
    initTestEnvironment();
    QApplication app(argc, argv);
    FlexGridAccessibleTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_flexgrid_accessible.moc"
