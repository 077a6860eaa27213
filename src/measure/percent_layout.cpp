/*
 * Describes the main window as constant data: one row per control, each naming the container it
 * lies in, with an empty name for the window itself. Positions count from the container's corner,
 * so moving a frame's row moves everything in it. For example, woman has left 1080 in sex_frame,
 * which has left 2880 in data, which has left 120, so it starts 4080 twips into the window. The
 * tab places run from 0 to 47 with no repeats across all containers, so a new row needs a place of
 * its own. Species names and captions come from the species table, and percent_layout joins the
 * rows to the window's title and size.
 */
#include "measure/percent_layout.h"

#include "core/species.h"

namespace pomrick {
namespace {

using namespace form;
using K = Kind;

// The species rows take their names and texts from the species table.
constexpr const Species &golden = species_table[0];
// The index ties this name to the table's order, which the window's own species arrays follow too.
// Reordering the species table without changing these three indices would put one species' texts
// and control names into another's rows, with no compile error.
constexpr const Species &dzungar = species_table[1];
// The starting choice is spread over three rows that must agree: golden's option is selected, its
// picture is the one not hidden, and ham_label starts with its text. Starting with robo instead
// would mean changing all three.
constexpr const Species &robo = species_table[2];

// The main window, in twips. Each row: name, kind, container, left, top,
// width, height, tab place, text, settings, tooltip, maximum length.
constexpr Control controls[] = {
    // Placed directly in the window.
    {"ham_picture",  K::picture,     "", 360, 120, 540, 540, 47, ""},
    {"Label1",       K::label,       "", 1200, 120, 6135, 270, 22, "あなたが体内で飼育しているはむの数を計算します。", auto_size | bold},
    {"Label2",       K::label,       "", 1200, 480, 4560, 270, 23, "正直にデータを入力して下さいね(笑)。", auto_size | bold},
    {"data",         K::frame,       "", 120, 840, 5415, 1935, 30, "個人データ"},
    {"go",           K::command,     "", 120, 2880, 2655, 495, 42, "計算実行(&G)", is_default, "計算実行"},
    {"view",         K::command,     "", 2880, 2880, 2655, 495, 43, "見てみよう(&V)", disabled, "見てみよう"},
    {"clear",        K::command,     "", 120, 3480, 2655, 495, 45, "全消去(&C)", none, "全消去"},
    {"end",          K::command,     "", 2880, 3480, 2655, 495, 46, "終了(&Q)", is_cancel, "終了"},
    {"result_box",   K::picture,     "", 120, 4080, 5415, 1335, 21, ""},
    {"ham_frame1",   K::frame,       "", 5640, 840, 3615, 2895, 17, "はむの種類(&H)"},
    // Lies above ham_frame1, so the species options appear inside its border.
    {"ham_frame2",   K::plain_frame, "", 5760, 1200, 3255, 1095, 18, "&H"},
    {"ref",          K::frame,       "", 5640, 3960, 3615, 1455, 26, "参考値"},

    // Inside data.
    {"tall",         K::label,    "data", 240, 360, 975, 375, 2, "身長(&T)"},
    {"tall_text",    K::text_box, "data", 1560, 360, 735, 375, 3, "", none, nullptr, 5},
    {"cm",           K::label,    "data", 2400, 360, 375, 255, 4, "cm"},
    {"weight",       K::label,    "data", 240, 840, 945, 375, 5, "体重(&W)", auto_size},
    {"weight_text",  K::text_box, "data", 1560, 840, 735, 375, 6, "", none, nullptr, 5},
    {"kg",           K::label,    "data", 2400, 840, 345, 375, 7, "kg", auto_size},
    {"fat",          K::label,    "data", 240, 1320, 1365, 375, 8, "体脂肪率(&F)", auto_size},
    {"fat_text",     K::text_box, "data", 1560, 1320, 735, 375, 9, "", none, nullptr, 5},
    {"percentage",   K::label,    "data", 2400, 1320, 315, 270, 10, "%", auto_size},
    {"sex_frame",    K::plain_frame, "data", 2880, 240, 2415, 855, 31, ""},
    {"age_frame",    K::plain_frame, "data", 2880, 1200, 2415, 615, 32, ""},

    // Inside sex_frame and age_frame.
    {"sex",          K::label,  "sex_frame", 120, 120, 795, 270, 11, "性別(&S)", auto_size},
    {"woman",        K::option, "sex_frame", 1080, 120, 1335, 255, 12, "女性", selected},
    {"man",          K::option, "sex_frame", 1080, 480, 1095, 300, 13, "男性"},
    {"age",          K::label,  "age_frame", 120, 0, 915, 375, 14, "年齢(&A)", auto_size},
    {"under",        K::option, "age_frame", 1080, 0, 1455, 255, 15, "29歳以下", selected},
    {"over",         K::option, "age_frame", 1080, 360, 1335, 255, 16, "30歳以上"},

    // Inside ham_frame1: the three species pictures lie on one spot.
    {"ham_label",    K::label,   "ham_frame1", 720, 1680, 2160, 270, 1, golden.ham_label, auto_size | align_centre},
    {golden.picture_box,  K::picture, "ham_frame1", 1560, 2160, 480, 480, 19, "", no_border, golden.name},
    {dzungar.picture_box, K::picture, "ham_frame1", 1560, 2160, 480, 480, 20, "", no_border | hidden, dzungar.name},
    {robo.picture_box,    K::picture, "ham_frame1", 1560, 2160, 480, 480, 0, "", no_border | hidden, robo.name},

    // Inside ham_frame2; dzungar and robo are cut off at its right edge.
    {golden.option,  K::option, "ham_frame2", 0, 0, 2895, 300, 39, golden.name, selected},
    {dzungar.option, K::option, "ham_frame2", 0, 360, 3375, 255, 40, dzungar.name},
    {robo.option,    K::option, "ham_frame2", 0, 720, 3495, 255, 41, robo.name},

    // Inside result_box.
    {"result",       K::label, "result_box", 120, 120, 90, 375, 24, "", auto_size},
    {"result2",      K::label, "result_box", 120, 480, 90, 375, 25, "", auto_size},
    {"result3",      K::label, "result_box", 120, 840, 90, 270, 44, "", auto_size},

    // Inside ref: each value ends at x = 2010.
    {"ref1",         K::label, "ref", 240, 360, 645, 270, 27, "BMI =", auto_size},
    {"ref1_text",    K::label, "ref", 1920, 360, 90, 270, 33, "", auto_size | align_right},
    {"ref1_lavel",   K::label, "ref", 2160, 360, 900, 270, 36, "(20～24)", auto_size},
    {"ref2",         K::label, "ref", 240, 720, 960, 270, 29, "肥満度 =", auto_size},
    {"ref2_text",    K::label, "ref", 1920, 720, 90, 270, 34, "", auto_size | align_right},
    {"ref2_lavel",   K::label, "ref", 2160, 720, 1350, 270, 37, "% (-10～10)", auto_size},
    {"ref3",         K::label, "ref", 240, 1080, 1200, 270, 28, "理想体重 =", auto_size},
    {"ref3_text",    K::label, "ref", 1920, 1080, 90, 270, 35, "", auto_size | align_right},
    {"ref3_lavel",   K::label, "ref", 2160, 1080, 225, 270, 38, "kg", auto_size},
};

} // namespace

// Title, then width and height in twips, then the rows. At 15 twips to a pixel (96 dpi) the size
// is 626 by 369 pixels. The size has to enclose the outermost controls: ham_frame1 and ref end at
// 5640 + 3615 = 9255 across, and result_box and ref at 5415 down, which leaves margins of 135 and
// 120. The header's extern declaration gives this const object external linkage; without that
// include it would be private to this file.
const WindowDef percent_layout{"ポムリック", 9390, 5535, controls};

} // namespace pomrick
