#pragma once

#include "DisplayList.h"

namespace report {

// What shows a report on the screen, as the report sees it: the report hands
// it the pages of a generation as they are made and tells it how far the
// generation has gone, and the screen may stop it. The viewer is one; the
// report knows no more of it than this.
class ScreenSink {
public:
    // A generation starts: what was shown goes. False refuses it, as one is
    // under way already.
    virtual bool beginPages() = 0;
    // Page `number` of the generation, handed over in order from 1 and only
    // between beginPages and endPages.
    virtual void addPage(Page&& page, int number) = 0;
    // Page `page` of `total` (0 while pages are only counted) is laid out; the
    // screen may let events through here. False stops the generation at the
    // next page, and the report calls the screen no more: it may be gone.
    virtual bool pageDone(int page, int total) = 0;
    // The generation ended with every page handed over (`completed`), or it
    // failed and its error goes on to whoever printed the report.
    virtual void endPages(bool completed) = 0;

protected:
    ~ScreenSink() = default;
};

}  // namespace report
