/*
 * Decides whether a copied text is kept out of the history, stopping at the first test that
 * applies. The application is the one in front at the time of the call.
 */
#include "engine/CaptureExclusion.h"

#include "common/UnicodeText.h"
#include "engine/CompiledPattern.h"
#include "engine/ExcludeAppService.h"
#include "engine/ExcludeTextService.h"
#include "platform/FrontApplication.h"

CaptureExclusion::CaptureExclusion(FrontApplication& frontApplication, ExcludeAppService& excludeAppService,
                                   ExcludeTextService& excludeTextService)
    : m_frontApplication(frontApplication),
      m_excludeAppService(excludeAppService),
      m_excludeTextService(excludeTextService)
{
}

bool CaptureExclusion::isExclude(const QString& text)
{
    // The budget starts running here, before the front application is looked up.
    return isExclude(text, QDeadlineTimer(CompiledPattern::stepBudget));
}

bool CaptureExclusion::isExclude(const QString& text, const QDeadlineTimer& patternBudget)
{
    if (text.isEmpty())
        return true;
    if (m_excludeAppService.getExcludeApp(m_frontApplication.identity()))
        return true;
    if (m_excludeTextService.isExcluded(text, patternBudget))
        return true;
    // A text of exactly 1048576 graphemes is still recorded; one more excludes it.
    return UnicodeText::hasMoreGraphemesThan(text, MAX_TEXT_LENGTH);
}
