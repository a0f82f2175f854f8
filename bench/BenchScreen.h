#pragma once

// What the screen benchmarks share (static library tessivo_bench_screen, with widgets): waiting
// until the user sees the result of an operation, and the respondent list as the user must see
// it, read with the raw C API (its floor, and the texts its rows must show).
//
// A benchmark of a screen times what the user waits for: from the command to the moment the
// screen has painted its result. The screen may fill its rows at once or later (as the view asks
// for them, or on a timer), so the wait reads only what a user sees: the texts of the rows in
// view, through the view's model, and the view's paint events.

#include "BenchSurvey.h"

#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QAbstractItemModel;
class QAbstractItemView;
class QTableView;
class QWidget;

namespace bench {

// Counts the paints of a widget (or, for a window, of any widget in it) and, for an item view,
// the changes of its model. begin() before an operation; waitShown() after it processes events
// until the view has painted, with no change of its model since that paint, and `shown` holds.
class ScreenWait : public QObject {
public:
    // `painted` is the widget whose paints count: an item view's viewport, or a window.
    explicit ScreenWait(QWidget* painted, QAbstractItemView* view = nullptr);
    ~ScreenWait() override;

    // A paint after this call is needed.
    void begin();
    // False when that did not happen within the time given, or when `shown` held for seconds
    // without a paint (the benchmark then reports an error).
    bool waitShown(const std::function<bool()>& shown, double timeoutSeconds = 300);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow(QAbstractItemModel* model);
    void changed() { ++changes_; }

    QWidget* painted_;
    QAbstractItemView* view_;
    QAbstractItemModel* model_ = nullptr;
    std::vector<QMetaObject::Connection> connections_;
    qint64 changes_ = 0;
    qint64 changesAtPaint_ = -1;
    bool paintedSinceBegin_ = false;
};

// The rows of the respondent list that the view shows (0-based rows of its model), first and
// last; -1, -1 when it shows none.
std::pair<int, int> rowsInView(const QAbstractItemView* view);

// Texts of the respondent list, rows from `first` on (0-based list rows: row 0 is the newest
// respondent): date and time, example answer, source.
struct ListTexts {
    int first = 0;
    std::vector<std::array<QString, 3>> rows;
    bool holds(int row) const { return row >= first && row < first + int(rows.size()); }
    const std::array<QString, 3>& at(int row) const { return rows[size_t(row - first)]; }
};

// Whether every row in view shows exactly the texts expected of it.
bool viewShows(const QAbstractItemView* view, const ListTexts& expected);

// The floors' grid: the least a screen can do to show the user rows of the respondent list. A
// plain table view in a window of its own, the size of the program's grid, with its font, row
// height, header texts and column widths, whose model holds the texts of the rows in view and
// nothing else. repaint() paints those rows at once, as the program's grid paints its rows in view.
class FloorGrid {
public:
    using Row = std::array<QString, 3>;
    // Takes size, font, row height, headers and column widths from `like`, the program's grid, and
    // shows itself.
    explicit FloorGrid(const QTableView* like);
    ~FloorGrid();
    FloorGrid(const FloorGrid&) = delete;
    FloorGrid& operator=(const FloorGrid&) = delete;

    // The texts of the rows in view, from the top; the view is told of them.
    void setRows(std::vector<Row> rows);
    const std::vector<Row>& rows() const;
    // One row comes into view at the top (the last leaves), or at the bottom (the first leaves).
    void pushFront(Row row);
    void pushBack(Row row);
    // One column's texts of the rows in view changed.
    void setColumn(int column, const std::vector<QString>& texts);
    // Paints the rows in view now.
    void repaint();
    // Whether it holds the rows in view of `expected`, first rows from list row `first`.
    bool holds(const ListTexts& expected, int first) const;

private:
    class Model;
    std::unique_ptr<QWidget> window_;
    QTableView* view_ = nullptr;
    Model* model_ = nullptr;
};

// The respondent list read with the raw C API, statements prepared once: the floors of the
// list's operations, and the texts its rows must show. The list's order is the newest first,
// by submission date and then id.
class RawRespondentList {
public:
    explicit RawRespondentList(sqlite3* db);

    // The example question the screen starts with: the first open-ended question. The example
    // answers read from here on are those of `question` (an open-ended question's id).
    int exampleQuestion() const { return example_; }
    void setExampleQuestion(int question) { example_ = question; }
    // The open-ended questions, in the order of the example list.
    const std::vector<int>& exampleQuestions() const { return exampleQuestions_; }

    // The floor of the list on screen, as the program would read it at its best: the example
    // list's questions; one scan of the respondent table in its own order (no index), each row
    // kept as the program keeps it (id, the date as a number, the source as an index), sorted in
    // memory into the list's order; then the rows in view (floorScreenful from row 0).
    void floorList(FloorGrid& grid, int rowsInView);
    // The floor of rows coming into view: the example answers of rowsInView rows from list row
    // `first` of the order floorList made, their texts made, and the grid repainted.
    void floorScreenful(FloorGrid& grid, int first, int rowsInView);
    // The floor of checking whether another program changed the file since it was read: one
    // PRAGMA data_version.
    void floorCheck();
    // The floor of the list after answer entry: the check, the respondent's row read (date,
    // source, example answer), its texts made, the row put on top of the grid and the rows in
    // view repainted.
    void floorNewRow(FloorGrid& grid, int respondent);
    // The floor of another example question: the example answers of the rows in view (list rows
    // from `first` of the order floorList made) read, and the grid's answer column repainted.
    void floorExampleAnswers(FloorGrid& grid, int first, int rowsInView);

    // The whole order with what each row shows but its example answer (untimed: the expected
    // texts come from it).
    void readOrder();
    int rows() const { return int(ids_.size()); }
    int idAt(int row) const { return ids_[size_t(row)]; }
    // The texts of `count` rows from list row `first` (after readOrder).
    ListTexts texts(int first, int count);
    // The texts of one respondent's row, read from the file.
    std::array<QString, 3> textsOf(int respondent);

private:
    // A respondent as the floor keeps it: the date "yyyy-MM-dd HH:mm:ss" as its 14 digits.
    struct Kept {
        qint64 when;
        qint32 id;
        quint32 source;
    };
    QString exampleAnswer(int respondent);
    quint32 sourceKey(const char* text, int size);

    int example_ = -1;
    std::vector<int> exampleQuestions_;
    raw::Stmt questions_;
    raw::Stmt scan_;
    raw::Stmt order_;
    raw::Stmt answer_;
    raw::Stmt one_;
    raw::Stmt version_;
    std::vector<Kept> kept_;
    std::vector<QByteArray> keptSources_;
    std::vector<int> ids_;
    std::vector<QByteArray> dates_;
    std::vector<QByteArray> sources_;
};

// The date and time column's text of a stored submission date.
QString listDateText(const QString& stored);

// Runs the registered benchmarks (runBenchmarks) with the prompts scripted (Dialogs::Script,
// begun by the caller): fails, naming them, when a benchmark showed a prompt it did not script.
int runScriptedBenchmarks(int& argc, char** argv);

} // namespace bench
