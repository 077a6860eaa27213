#include "program.h"

#include "core/icons.h"
#include "form/announce.h"
#include "form/form.h"
#include "web/page.h"

#include <QScreen>

namespace pomrick {

std::unique_ptr<percent> make_page_window()
{
    // A page cannot end the program in it; the page says it has ended.
    auto window = make_main_window(web::end_program);
    // The canvas has nothing for a screen reader to read; the page's live
    // region reads out what the window announces.
    QObject::connect(new form::Announcer(window.get()), &form::Announcer::announced, &web::say);
    // The screen is the page, which follows the browser window.
    QObject::connect(window->screen(), &QScreen::availableGeometryChanged, window.get(),
                     [main = window.get()] { form::centre_on_screen(main); });
    web::set_page_icon(program_icon());
    web::tell_ready_once_painted(*window);
    return window;
}

} // namespace pomrick
