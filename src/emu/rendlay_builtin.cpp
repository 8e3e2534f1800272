// The layouts built into the core: the single-screen fall-backs every one-screen
// machine gets, the snapshot target's layout, and the multi-screen and colour-overlay
// layouts that drivers share. The texts are put together from a few building blocks
// so that each arrangement is written once.
#include "rendlay.h"

#define XML_DECL "<?xml version=\"1.0\"?>\n"
#define LAYOUT_BEGIN "<kivolayout version=\"2\">\n"
#define LAYOUT_END "</kivolayout>\n"

#define LTRB(l, t, r, b) "<bounds left=\"" l "\" top=\"" t "\" right=\"" r "\" bottom=\"" b "\" />"
#define XYWH(x, y, w, h) "<bounds x=\"" x "\" y=\"" y "\" width=\"" w "\" height=\"" h "\" />"
#define SCREEN(index, bounds) "<screen index=\"" index "\">" bounds "</screen>"
#define SCREEN_ROT180(index, bounds) "<screen index=\"" index "\">" bounds "<orientation rotate=\"180\" /></screen>"
#define VIEW(name, body) "<view name=\"" name "\">" body "</view>\n"

// A 4:3 screen with its top-left corner at x, y, and the same turned by 180 degrees.
#define AT(index, x, y) SCREEN(index, XYWH(x, y, "4", "3"))
#define AT_ROT180(index, x, y) SCREEN_ROT180(index, XYWH(x, y, "4", "3"))

// One screen alone, at 4:3 and at its native pixel aspect.
#define SCREEN_STANDARD(index) VIEW("Screen " index " Standard (4:3)", SCREEN(index, LTRB("0", "0", "4", "3")))
#define SCREEN_PIXEL_ASPECT(index) \
	VIEW("Screen " index " Pixel Aspect (~scr" index "nativexaspect~:~scr" index "nativeyaspect~)", \
	     SCREEN(index, LTRB("0", "0", "~scr" index "width~", "~scr" index "height~")))

// A screen under an overlay element of one colour covering exactly the screen.
#define COLOR_OVERLAY(decl, red, green, blue, rectright, rectbottom, right, bottom) \
	decl LAYOUT_BEGIN \
	"<element name=\"overlay\"><rect>" LTRB("0", "0", rectright, rectbottom) \
	"<color red=\"" red "\" green=\"" green "\" blue=\"" blue "\" alpha=\"1\" /></rect></element>\n" \
	VIEW("Color Overlay", SCREEN("0", LTRB("0", "0", right, bottom)) \
	     "<overlay element=\"overlay\">" LTRB("0", "0", right, bottom) "</overlay>") \
	LAYOUT_END

const char core_layout_single_horizontal[] =
	XML_DECL LAYOUT_BEGIN
	VIEW("Standard (4:3)", SCREEN("0", LTRB("0", "0", "4", "3")))
	VIEW("Pixel Aspect (~scr0nativexaspect~:~scr0nativeyaspect~)", SCREEN("0", LTRB("0", "0", "~scr0width~", "~scr0height~")))
	VIEW("Cocktail", SCREEN_ROT180("0", XYWH("0", "-3.03", "4", "3")) SCREEN("0", XYWH("0", "0", "4", "3")))
	LAYOUT_END;

const char core_layout_single_vertical[] =
	XML_DECL LAYOUT_BEGIN
	VIEW("Standard (3:4)", SCREEN("0", LTRB("0", "0", "3", "4")))
	VIEW("Pixel Aspect (~scr0nativeyaspect~:~scr0nativexaspect~)", SCREEN("0", LTRB("0", "0", "~scr0height~", "~scr0width~")))
	VIEW("Cocktail", SCREEN_ROT180("0", XYWH("-3.03", "0", "3", "4")) SCREEN("0", XYWH("0", "0", "3", "4")))
	LAYOUT_END;

#define SNAPSHOT_VIEW(index) VIEW("s" index, SCREEN(index, LTRB("0", "0", "1", "1")))

const char core_layout_snapshot[] =
	XML_DECL LAYOUT_BEGIN
	SNAPSHOT_VIEW("0") SNAPSHOT_VIEW("1") SNAPSHOT_VIEW("2") SNAPSHOT_VIEW("3")
	SNAPSHOT_VIEW("4") SNAPSHOT_VIEW("5") SNAPSHOT_VIEW("6") SNAPSHOT_VIEW("7")
	LAYOUT_END;

#define DUAL_SCREEN_VIEWS SCREEN_STANDARD("0") SCREEN_STANDARD("1") SCREEN_PIXEL_ASPECT("0") SCREEN_PIXEL_ASPECT("1")

const char core_layout_triple_side_by_side[] =
	XML_DECL LAYOUT_BEGIN
	SCREEN_STANDARD("0") SCREEN_STANDARD("1") SCREEN_STANDARD("2")
	SCREEN_PIXEL_ASPECT("0") SCREEN_PIXEL_ASPECT("1") SCREEN_PIXEL_ASPECT("2")
	VIEW("Triple Side-by-Side", AT("0", "0", "0") AT("1", "4.03", "0") AT("2", "8.06", "0"))
	VIEW("Triple Side-by-Side (Gapless)", AT("0", "0", "0") AT("1", "4", "0") AT("2", "8", "0"))
	LAYOUT_END;

const char core_layout_dual_under_over[] =
	XML_DECL LAYOUT_BEGIN DUAL_SCREEN_VIEWS
	VIEW("Dual Under-Over", AT("1", "0", "-3.03") AT("0", "0", "0"))
	VIEW("Dual Under-Over (Gapless)", AT("1", "0", "-3") AT("0", "0", "0"))
	VIEW("Dual Side-by-Side", AT("1", "0", "0") AT("0", "4.03", "0"))
	VIEW("Dual Side-by-Side (Gapless)", AT("1", "0", "0") AT("0", "4", "0"))
	VIEW("Cocktail", AT_ROT180("0", "0", "-3.03") AT("1", "0", "0"))
	LAYOUT_END;

const char core_layout_dual_over_under[] =
	XML_DECL LAYOUT_BEGIN DUAL_SCREEN_VIEWS
	VIEW("Dual Over-Under", AT("0", "0", "-3.03") AT("1", "0", "0"))
	VIEW("Dual Over-Under (Gapless)", AT("0", "0", "-3") AT("1", "0", "0"))
	VIEW("Dual Side-by-Side", AT("0", "0", "0") AT("1", "4.03", "0"))
	VIEW("Dual Side-by-Side (Gapless)", AT("0", "0", "0") AT("1", "4", "0"))
	VIEW("Cocktail", AT_ROT180("1", "0", "-3.03") AT("0", "0", "0"))
	LAYOUT_END;

const char core_layout_dual_side_by_side[] =
	XML_DECL LAYOUT_BEGIN DUAL_SCREEN_VIEWS
	VIEW("Dual Side-by-Side", AT("0", "0", "0") AT("1", "4.03", "0"))
	VIEW("Dual Side-by-Side (Gapless)", AT("0", "0", "0") AT("1", "4", "0"))
	VIEW("Dual Over-Under", AT("0", "0", "0") AT("1", "0", "-3.03"))
	VIEW("Dual Over-Under (Gapless)", AT("0", "0", "0") AT("1", "0", "-3"))
	VIEW("Cocktail", AT_ROT180("1", "0", "-3.03") AT("0", "0", "0"))
	LAYOUT_END;

const char core_layout_overlay_yellow[] = COLOR_OVERLAY(XML_DECL, "1.0", "1.0", "0.125", "1", "1", "4", "3");
const char core_layout_overlay_yellow_vertical[] = COLOR_OVERLAY(XML_DECL, "1.0", "1.0", "0.125", "1", "1", "3", "4");
const char core_layout_overlay_amber[] = COLOR_OVERLAY(XML_DECL, "1.0", "0.894", "0.341", "1", "1", "4", "3");
const char core_layout_overlay_blue[] = COLOR_OVERLAY(XML_DECL, "0.625", "0.625", "1", "1", "1", "4", "3");
const char core_layout_overlay_pale_cyan[] = COLOR_OVERLAY(XML_DECL, "0.5333", "1.0", "1.0", "1", "1", "4", "3");
const char core_layout_overlay_dark_green[] = COLOR_OVERLAY("", ".310", ".537", ".239", "4", "3", "4", "3");
const char core_layout_overlay_green[] = COLOR_OVERLAY(XML_DECL, "0.180", "1", "0.180", "1", "1", "4", "3");
const char core_layout_overlay_cyan[] = COLOR_OVERLAY(XML_DECL, "0.125", "1.0", "1.0", "1", "1", "4", "3");
