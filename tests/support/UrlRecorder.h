#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

// Takes the place of the desktop's browser for a URL scheme while it lives
// (QDesktopServices::setUrlHandler), recording every address opened.
class UrlRecorder final : public QObject {
    Q_OBJECT
public:
    explicit UrlRecorder(const QString& scheme);
    ~UrlRecorder() override;

    const QList<QUrl>& opened() const { return m_opened; }

public Q_SLOTS:
    void open(const QUrl& url);

private:
    QString m_scheme;
    QList<QUrl> m_opened;
};
