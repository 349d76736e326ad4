#pragma once

#include <QDeadlineTimer>
#include <QString>
#include <QtGlobal>

class ExcludeAppService;
class ExcludeTextService;
class FrontApplication;

// Whether a copied text stays out of the history.
class CaptureExclusion final {
public:
    // The most user-perceived characters (grapheme clusters) a recorded
    // text may have.
    static constexpr qint64 MAX_TEXT_LENGTH = 1'048'576;

    CaptureExclusion(FrontApplication& frontApplication, ExcludeAppService& excludeAppService,
                     ExcludeTextService& excludeTextService);

    // In this order: the empty text; the application in front is excluded;
    // a pattern matches; the text is longer than MAX_TEXT_LENGTH. The
    // length comes last so that a long text still meets every pattern.
    // The patterns share the budget with the rest of the capture step.
    bool isExclude(const QString& text, const QDeadlineTimer& patternBudget);
    // With a pattern budget of its own.
    bool isExclude(const QString& text);

private:
    FrontApplication& m_frontApplication;
    ExcludeAppService& m_excludeAppService;
    ExcludeTextService& m_excludeTextService;
};
