// The whole book on one sheet, to judge it at a glance and to link it: every spread of the game,
// each opponent in its four variants, the introduction and result spreads, and both panels.
// The renders themselves stay beside it at 900 x 900.
#include <iostream>
#include <string>

#include "renders/ContactSheet.h"
#include "renders/RenderJobs.h"
#include "renders/RenderStudio.h"

namespace {
RenderJobs::Add sheet("contact_sheet", [](RenderStudio& studio) {
    for (const char* job : {"spread_game", "opponent_fee", "opponent_ogre", "opponent_dragon", "opponent_sorciere",
                            "spread_intro", "spread_result", "spread_panel_help", "spread_panel_leave"})
        studio.run(RenderJobs::named(job).run);
    const char* const genres[] = {"fee", "ogre", "dragon", "sorciere"};
    // Five columns: the four opponents, then the introduction and the panels.
    ContactSheet sheet(5, 4, 900, 2);
    const std::string folder = studio.outputFolder() + "/";
    for (const char* genre : genres) sheet.add(folder + "spread_game_" + genre + ".png");
    sheet.add(folder + "spread_intro.png");
    for (const char* genre : genres) sheet.add(folder + "opponent_" + genre + "_rest_hero0.png");
    sheet.add(folder + "spread_panel_help.png");
    for (const char* genre : genres) sheet.add(folder + "spread_result_" + genre + "_won.png");
    sheet.add(folder + "spread_panel_leave.png");
    for (const char* genre : genres) sheet.add(folder + "spread_result_" + genre + "_lost.png");
    const std::string path = folder + "contact_sheet.jpg";
    sheet.saveJpeg(path, 85);
    std::cout << path << std::endl;
});
}  // namespace
