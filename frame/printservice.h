#pragma once
// "画面印刷": prints the image of a window. With a default printer the image
// goes there at once, without a dialog; when no printer is set up the print
// dialog opens instead (it offers printing into a PDF file), so the press is
// never lost silently. Tests replace the printer with a sink.
#include <QImage>
#include <QString>

class QWidget;

namespace PrintService {

class Backend
{
public:
    virtual ~Backend() = default;
    virtual bool hasDefaultPrinter() = 0;
    // Prints on the default printer; false when the printer refused the job.
    virtual bool printDefault(const QImage &image, const QString &title) = 0;
    // Lets the user choose a printer or a file; false when cancelled or failed.
    virtual bool printWithDialog(const QImage &image, const QString &title, QWidget *parent) = 0;
};

// The image of the window as it stands on the screen (its client area).
QImage windowImage(QWidget *window);
// Prints the window's image; true when it was printed.
bool printWindow(QWidget *window);

// Replaces the printers (nullptr restores them).
void setBackend(Backend *backend);

// A backend that keeps what would have been printed (tests).
class Sink : public Backend
{
public:
    Sink(bool withPrinter = true);
    ~Sink() override;
    bool hasDefaultPrinter() override { return withPrinter; }
    bool printDefault(const QImage &image, const QString &title) override;
    bool printWithDialog(const QImage &image, const QString &title, QWidget *parent) override;

    struct Job
    {
        QImage image;
        QString title;
        bool throughDialog = false;
    };
    QList<Job> jobs;
    bool withPrinter = true;
};

} // namespace PrintService
