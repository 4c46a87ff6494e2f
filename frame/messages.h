#pragma once
// Every message box of the suite goes through here, so that tests can read
// what was shown and answer questions from a script.
#include <QString>

class QWidget;

namespace Messages {

enum class Kind { Exclamation, Question };

class Backend
{
public:
    virtual ~Backend() = default;
    // Returns 1 (OK), 6 (Yes) or 7 (No).
    virtual int show(Kind kind, const QString &text, const QString &title) = 0;
};

// Exclamation mark and OK.
void exclaim(const QString &text, const QString &title);
// Question mark with Yes and No; true for Yes.
bool ask(const QString &text, const QString &title);

// Replaces the real message boxes (nullptr restores them).
void setBackend(Backend *backend);
// How many boxes have been shown since the program started.
int shownCount();

} // namespace Messages
