#include "platform/QtPasteboard.h"

#include <QGuiApplication>
#include <QMimeData>
#include <QStringList>
#include <algorithm>

// How Qt's xcb clipboard signals, and why the count is kept this way:
// - QClipboard::setMimeData() emits changed() synchronously, inside the call,
//   even when the X server refused us the selection: Qt claims it with the
//   time of the last event it saw, so an owner that took it later, before Qt
//   heard of it, keeps it (Qt only prints a warning). Its notice of that
//   owner comes afterwards and is a change like any other.
// - Changes by other clients arrive later, as XFixes notices; an owner that
//   exits makes one more (the selection is empty then).
// writeString() therefore counts its write itself and ignores the signal
// inside the call, and a later changed() that finds our own data still on
// the clipboard (Qt platforms other than xcb signal a write late, or twice)
// is no change. The count a write returns is exactly the one it produced.
//
// Reading: Qt's xcb clipboard waits up to 5 s (its clipboard_timeout) for an
// owner's answer, blocking the main thread meanwhile. string() asks for the
// list of formats first (Qt keeps it until the next change), so an owner
// that never answers costs one such wait rather than one per format tried.

namespace {

bool isPlainText(const QString& format)
{
    return format == QLatin1String("text/plain")
        || format.startsWith(QLatin1String("text/plain;"));
}

} // namespace

QtPasteboard::QtPasteboard(QObject* parent)
    : QObject(parent), m_clipboard(QGuiApplication::clipboard())
{
    connect(m_clipboard, &QClipboard::changed, this, &QtPasteboard::onClipboardChanged);
}

QtPasteboard::~QtPasteboard() = default;

std::optional<QString> QtPasteboard::string() const
{
    const QMimeData* data = m_clipboard->mimeData(QClipboard::Clipboard);
    if (!data)
        return std::nullopt;
    const QStringList formats = data->formats();
    if (std::none_of(formats.cbegin(), formats.cend(), isPlainText))
        return std::nullopt;
    return data->text();
}

qint64 QtPasteboard::writeString(const QString& text)
{
    auto* data = new QMimeData;
    data->setText(text);
    m_ownWrite = data;
    m_writing = true;
    m_clipboard->setMimeData(data, QClipboard::Clipboard); // takes ownership
    m_writing = false;
    ++m_changeCount;
    notifyChange();
    return m_changeCount;
}

void QtPasteboard::onClipboardChanged(QClipboard::Mode mode)
{
    if (mode != QClipboard::Clipboard || m_writing || holdsOwnWrite())
        return;
    ++m_changeCount;
    notifyChange();
}

bool QtPasteboard::holdsOwnWrite() const
{
    // mimeData() asks the X server who owns the selection now, so a stale
    // notice of an earlier owner does not fool it.
    return m_ownWrite && m_clipboard->mimeData(QClipboard::Clipboard) == m_ownWrite.data();
}
