#include "platform/QtPasteboard.h"

#include <QGuiApplication>
#include <QMimeData>
#include <QStringList>
#include <algorithm>

// How Qt's xcb clipboard reports changes, and why the count is kept this way:
// - QClipboard::setMimeData() emits changed() synchronously, from inside the
//   call, whether or not the X server granted us the selection.
// - Changes by other clients arrive later as XFixes selection events. Such
//   an event can be stale: an owner that took the selection just before our
//   write is reported after it, while the selection is already ours again.
// - An owner that exits reports a second change (the selection emptied).
// So writeString() counts its write itself and ignores the synchronous
// signal, and any later changed() that finds our own data still on the
// clipboard is not a change. The count a write returns is therefore exactly
// the one that write produced, however often Qt signals it.
//
// Reading: Qt's xcb clipboard waits up to 5 s (its clipboard_timeout) for
// an owner's answer, blocking the main thread meanwhile. string() asks for
// the list of formats first (Qt keeps it until the next change), so an owner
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
    return ++m_changeCount;
}

void QtPasteboard::onClipboardChanged(QClipboard::Mode mode)
{
    if (mode != QClipboard::Clipboard || m_writing || holdsOwnWrite())
        return;
    ++m_changeCount;
}

bool QtPasteboard::holdsOwnWrite() const
{
    // mimeData() asks the X server who owns the selection now, so a stale
    // notice of an earlier owner does not fool it.
    return m_ownWrite && m_clipboard->mimeData(QClipboard::Clipboard) == m_ownWrite.data();
}
