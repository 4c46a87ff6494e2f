/*
 * Turns a window into an image and prints it through a replaceable backend. The default backend
 * sends the image to the default printer or, when there is none, through a print dialog, and paint
 * draws it scaled onto the page. printWindow reports a job the default printer refused with a
 * message, while a cancelled dialog returns false without one. Sink replaces the backend for its
 * lifetime and records each job instead of printing it.
 */
#include "printservice.h"
#include "messages.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

namespace {

// The image fills the printable page as far as it can without distortion.
bool paint(QPrinter &printer, const QImage &image, const QString &title)
{
    printer.setDocName(title);
    // Orientation is chosen before begin so that the first page is laid out with it.
    if (image.width() > image.height())
        printer.setPageOrientation(QPageLayout::Landscape);
    QPainter p;
    if (!p.begin(&printer))
        return false;
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    // Keeps the aspect ratio: a 1000x500 image on a 4000x3000 printable area becomes 4000x2000,
    // drawn from the top-left corner.
    const QSize fit = image.size().scaled(page.size(), Qt::KeepAspectRatio);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(QPoint(0, 0), fit), image);
    return p.end();
}

class PrinterBackend : public PrintService::Backend
{
public:
    bool hasDefaultPrinter() override { return !QPrinterInfo::defaultPrinter().isNull(); }
    bool printDefault(const QImage &image, const QString &title) override
    {
        QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
        // An invalid printer fails without painting anything.
        return printer.isValid() && paint(printer, image, title);
    }
    bool printWithDialog(const QImage &image, const QString &title, QWidget *parent) override
    {
        QPrinter printer(QPrinter::HighResolution);
        QPrintDialog dialog(&printer, parent);
        dialog.setWindowTitle(QStringLiteral("印刷"));
        if (dialog.exec() != QDialog::Accepted)
            return false;
        return paint(printer, image, title);
    }
};

PrinterBackend g_printers;
PrintService::Backend *g_backend = &g_printers;

} // namespace

namespace PrintService {

QImage windowImage(QWidget *window)
{
    return window ? window->grab().toImage() : QImage();
}

bool printWindow(QWidget *window)
{
    if (!window)
        return false;
    const QImage image = windowImage(window);
    const QString title = window->windowTitle();
    if (g_backend->hasDefaultPrinter()) {
        if (g_backend->printDefault(image, title))
            return true;
        Messages::exclaim(QStringLiteral("印刷できませんでした。\n") + QStringLiteral("プリンタの設定を確かめて下さい。"),
                          QStringLiteral("印刷エラー"));
        return false;
    }
    return g_backend->printWithDialog(image, title, window);
}

void setBackend(Backend *backend)
{
    g_backend = backend ? backend : &g_printers;
}

Sink::Sink(bool printer) : withPrinter(printer)
{
    // Only one backend is active at a time, so the last Sink constructed takes over, and
    // destroying any Sink restores the real printers.
    setBackend(this);
}

Sink::~Sink()
{
    setBackend(nullptr);
}

bool Sink::printDefault(const QImage &image, const QString &title)
{
    jobs << Job{image, title, false};
    return true;
}

bool Sink::printWithDialog(const QImage &image, const QString &title, QWidget *)
{
    jobs << Job{image, title, true};
    return true;
}

} // namespace PrintService
