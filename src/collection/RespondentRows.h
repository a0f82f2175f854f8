#pragma once

#include "document/RespondentAnswers.h"
#include "document/RespondentList.h"
#include "widgets/FlexGrid.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>

#include <functional>

namespace db {
class Connection;
class Error;
} // namespace db

class QFontMetrics;

// The rows of the respondent grid (`gRespondents`) below its header: the respondent list of the
// open survey file, each row's texts made when the grid draws or asks for them. Column 0 is the
// submission date and time (the long date, " - ", the long time), column 1 the answer to the
// example question or "No Answer", column 2 the source; the row data is the respondent's id.
class RespondentRows : public FlexGridSource {
public:
    explicit RespondentRows(db::Connection& connection);

    const RespondentAnswers::List& list() const { return list_; }

    // Whether the rows are still those of the open file: no other program changed it since they
    // were read, and the program changed nothing in it they were not told of (update).
    bool isCurrent();
    // Reads every respondent of the file (none when no file is open), with the answers to the
    // example question (-1 for none).
    void read(int exampleQuestion);
    // Shows the answers to another example question (-1 for none), read as the rows are drawn;
    // false when it is the question shown already.
    bool setExampleQuestion(int exampleQuestion);
    void clear();
    // Reads the one respondent again (added, its answers changed, or deleted by the program, the
    // rows being current before) and tells the grid of its row; false when the grid does not show
    // these rows or they are not the file's (they must be read again).
    bool update(FlexGrid* grid, qint32 id);
    // The respondent of a row as the row shows it.
    RespondentAnswers::ShownRespondent shown(int row) const;

    // Told when an example answer cannot be read while the rows are drawn, once until the list is
    // read again; the row shows no answer meanwhile.
    std::function<void(const db::Error&)> onReadFailure;
    // Told when the rows about to be drawn are no longer the file's (another program changed it):
    // they are to be read again.
    std::function<void()> onStale;

    // The text of column 0: the date in the locale's long date format, " - ", the time in its long
    // time format without the time zone.
    static QString dateTimeText(const QLocale& locale, const QString& timeFormat, QDate date, QTime time);
    // The width in the font that the widest text of column 0 takes in the locale: of its longest
    // weekday and month, and of its widest time.
    static int widestDateTimeWidth(const QLocale& locale, const QFontMetrics& metrics);

    int rowCount() const override { return list_.size(); }
    QString text(int row, int col) override;
    qint32 rowData(int row) const override { return list_.id(row); }
    void prefetch(int first, int last) override;

private:
    QString dateTime(int row);
    QString exampleAnswer(int row);
    void failed(const db::Error& error);

    db::Connection& connection_;
    RespondentAnswers::List list_;
    bool failed_ = false;

    // The program's locale (the system's, unless the program sets another).
    QLocale locale_;
    QString timeFormat_;
    // Rows in view mostly share their day.
    QDate lastDay_;
    QString lastDayText_;
};
