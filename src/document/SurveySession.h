#pragma once

#include "document/clsSurvey.h"
#include "platform/Database.h"

#include <QObject>
#include <QString>

// The open survey that the screens work on: the survey object, the connection to its file, the
// file's path and the unsaved-changes flag. The session does the file work of opening, closing and
// saving; it knows no window. The main window listens to its signal for the file it shows, and
// every screen is given the session instead of the main window.
class SurveySession : public QObject {
    Q_OBJECT

public:
    explicit SurveySession(QObject* parent = nullptr)
        : QObject(parent)
    { }

    // The survey object, which the designer edits.
    clsSurvey& Survey() { return survey_; }
    const clsSurvey& Survey() const { return survey_; }
    // The connection to the open survey file, closed when none is open; every statement on the
    // survey file runs on it. Only open() and close() open and close it.
    db::Connection& SurveyConnection() { return connection_; }
    // The path of the open survey file; "" when none is open. A path ending in ".tmp" (any case)
    // is an untitled survey.
    const QString& CurrentFile() const { return currentFile_; }
    // The key of the blank question that start-up adds after opening a file ("" when there is
    // none): a place for the user to type into, which is no change to the survey and which no
    // save stores while it stays blank (StoredSurvey.h). Every open forgets it.
    const QString& placeholderKey() const { return placeholderKey_; }
    void setPlaceholderKey(const QString& key) { placeholderKey_ = key; }

    // The unsaved-changes flag: set by every edit of the design, cleared by every open.
    bool FileChanged() const { return fileChanged_; }
    void MarkFileChanged() { setFileChanged(true); }
    void setFileChanged(bool changed) { fileChanged_ = changed; }

    // Opening and closing.

    // An open refused by the version rule; its description is the message the user is shown.
    class VersionMismatch : public db::Error {
    public:
        explicit VersionMismatch(const QString& found);
    };
    // Makes the survey file the open one: closes the file open before and forgets the placeholder,
    // opens the connection on the new file, checks its version and reads the survey whole; only
    // then is the survey in memory replaced, the file's path kept and the changed flag cleared.
    // Throws VersionMismatch for a file of another version and db::Error for any other failure;
    // either way no file is open then, and the survey in memory is the one there was.
    void open(const QString& file);
    // Closes the open file, if any, and forgets its path. The survey in memory and the changed
    // flag stay as they are; the next open replaces them.
    void close();

    // Saving. The survey is written without its blank placeholder (StoredSurvey.h), so that no
    // failure leaves a file half written: each throws db::Error, for the window that asked to show,
    // with every file as it was.

    // Writes the survey into its open file, in one transaction (SurveyFile::save). Returns the
    // position (from 1) of the placeholder that was left out; 0 when none was.
    int save();
    // Whether writing the survey to another file gets around a failure of save(): the open file is
    // damaged or read-only, or was deleted or moved while it was open.
    bool saveAsGetsAround(const db::Error& error) const;

    // What saveAs() carried into the file it wrote.
    enum class Carried {
        // The open survey's database, answers and all, with the survey saved over it (with no file
        // open: the questions on a copy of the template).
        Everything,
        // The open file could not be read whole: the questions and the answer scales, on a copy of
        // the template.
        QuestionsAndScales,
        // As above, but the answer scales could not be read either.
        Questions,
    };
    // Writes the survey into the file `fileName` stands for: a symbolic link is followed (and
    // stays), and the file is replaced only once a new one beside it holds the whole survey; a
    // file it replaces gives it its mode, a new one has the mode of any new file. The new file is
    // a copy of the open survey's database saved over, or, when the open file cannot be read whole
    // or none is open, a copy of the template with the questions as new rows. The session stays on
    // its open file; on failure the questions keep the ids they had.
    Carried saveAs(const QString& fileName);

    // A new untitled survey file in the program's writable folder (named "HC....TMP" as the
    // temporary-file function names it), a copy of the template checked to be a survey file of this
    // version. Throws, with no file left, when it cannot be made.
    static QString createUntitledFile();

Q_SIGNALS:
    // The open file changed: its path, "" when none is open.
    void currentFileChanged(const QString& path);

private:
    void setCurrentFile(const QString& file);

    clsSurvey survey_;
    db::Connection connection_;
    QString currentFile_;
    QString placeholderKey_;
    bool fileChanged_ = false;
};
