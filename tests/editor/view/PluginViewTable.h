/*
 * Holds the expected plugin view as a table, one row per element in document order. Each row gives
 * the element's parent row, type, id or caption text, position and size within its parent, block
 * flag, style kind, justification and absolute canvas position. Tests flatten the real tree or
 * view in document order and index it by row number minus one, so the order of rows must match the
 * order createPluginView produces. containerIds lists the boxes the editor fills, and themeStops
 * gives each theme's gradient colours as "#RRGGBB" text. The inline consts give the three test
 * files that include this header one shared definition.
 */
#pragma once

// The editor's view description as the design gives it: every element in document order.

namespace PluginViewTable
{
// Which style object an element must carry; none means the element has no style property at all.
enum class StyleKind
{
    none,
    window,
    header,
    panel,
    controlCaption,
    panelTitle
};

struct Row
{
    // The row's 1-based position in document order; tests read element number - 1.
    int number;
    int parent; // 0 for the root
    const char* type;
    const char* idOrText; // the id of a box, the text of a caption; empty for the root
    // Relative to the parent's box and allowed to be negative. For example, CUTOFF_CONTAINER at x
    // -10 inside COL_FC_MIX at canvas 118 lands at canvas 108, and at y 20 under the body's 50
    // lands at 70.
    int x, y, width, height;
    // Block rows carry id, display, x, y, width and height, plus style when styled; other boxes
    // carry only id, x, y, width and height.
    bool block; // "display" "block"
    StyleKind style;
    // "left" is expected as centredLeft and anything else as centred.
    const char* justification; // captions only
    // The absolute position on the 640 × 740 canvas, found by summing the row's own and every
    // ancestor's x and y.
    int canvasX, canvasY;
};

// Short names that keep the rows below on one line each.
constexpr auto none = StyleKind::none;
constexpr auto caption = StyleKind::controlCaption;

// MOD_SECTION spans y 392 to 780 and both panels reach 764, past the 740-high canvas; the render
// tests depend on this to find the panels' lower corners cut off.
inline const Row rows[] = {
    { 1, 0, "Editor", "", 0, 0, 640, 740, true, StyleKind::window, "", 0, 0 },
    { 2, 1, "Component", "PLUGIN_HEADER", 0, 0, 640, 50, true, StyleKind::header, "", 0, 0 },
    { 3, 2, "Component", "HAMBURGER_CONTAINER", 8, 8, 34, 34, false, none, "", 8, 8 },
    { 4, 2, "Component", "OVERSAMPLING_CONTAINER", 547, 8, 84, 34, false, none, "", 547, 8 },
    { 5, 1, "Component", "PLUGIN_BODY", 0, 50, 640, 340, true, none, "", 0, 50 },
    { 6, 5, "Component", "INPUT_COL", 12, 12, 60, 340, true, none, "", 12, 62 },
    { 7, 6, "Component", "DRIVE_CONTAINER", 0, 0, 60, 280, false, none, "", 12, 62 },
    { 8, 6, "Text", "INPUT", 0, 288, 60, 20, false, caption, "centred", 12, 350 },
    { 9, 5, "Component", "COL_FC_MIX", 118, 0, 240, 340, true, none, "", 118, 50 },
    { 10, 9, "Component", "CUTOFF_CONTAINER", -10, 20, 240, 240, false, none, "", 108, 70 },
    { 11, 9, "Text", "CUTOFF", -10, 8, 240, 20, false, caption, "centred", 108, 58 },
    { 12, 9, "Component", "FILTER_MIX_CONTAINER", -20, 288, 280, 36, false, none, "", 98, 338 },
    { 13, 9, "Text", "FILTER MIX", 0, 336, 240, 20, false, caption, "centred", 118, 386 },
    { 14, 9, "Component", "OTAJFET_CONTAINER", 185, 210, 52, 52, false, none, "", 303, 260 },
    { 15, 5, "Component", "COL_Q_SLOPE", 350, 0, 240, 340, true, none, "", 350, 50 },
    { 16, 15, "Component", "RESONANCE_CONTAINER", 40, 56, 160, 160, false, none, "", 390, 106 },
    { 17, 15, "Text", "RESONANCE", 0, 220, 240, 20, false, caption, "centred", 350, 270 },
    { 18, 15, "Text", "SLOPE", 0, 252, 240, 20, false, caption, "centred", 350, 302 },
    { 19, 15, "Component", "SLOPE_CONTAINER", 60, 276, 120, 40, false, none, "", 410, 326 },
    { 20, 15, "Text", "dB / oct", 0, 320, 240, 20, false, caption, "centred", 350, 370 },
    { 21, 5, "Component", "DRY_WET_CONTAINER", 520, 12, 52, 52, true, none, "", 520, 62 },
    { 22, 5, "Component", "OUTPUT_COL", 576, 12, 60, 340, true, none, "", 576, 62 },
    { 23, 22, "Component", "OUTPUT_CONTAINER", 0, 0, 60, 280, false, none, "", 576, 62 },
    { 24, 22, "Text", "OUTPUT", 0, 288, 60, 20, false, caption, "centred", 576, 350 },
    { 25, 1, "Component", "MOD_SECTION", 0, 392, 640, 388, true, none, "", 0, 392 },
    { 26, 25, "Component", "LFO_PANEL", 20, 16, 280, 356, true, StyleKind::panel, "", 20, 408 },
    { 27, 26, "Text", "LFO", 0, 8, 280, 24, false, StyleKind::panelTitle, "centred", 20, 416 },
    { 28, 26, "Component", "LFO_COL1", 12, 45, 142, 280, true, none, "", 32, 453 },
    { 29, 28, "Text", "SYNC", 0, 0, 142, 20, false, caption, "centred", 32, 453 },
    { 30, 28, "Component", "LFO_SYNC_CONTAINER", 10, 24, 120, 40, false, none, "", 42, 477 },
    { 31, 28, "Component", "WAVEFORM_CONTAINER", 0, 102, 140, 140, false, none, "", 32, 555 },
    { 32, 28, "Text", "SHAPE", 0, 250, 142, 20, false, caption, "centred", 32, 703 },
    { 33, 26, "Component", "LFO_COL2", 168, 45, 100, 280, true, none, "", 188, 453 },
    { 34, 33, "Component", "LFO_SPEED_CONTAINER", 10, 20, 80, 100, false, none, "", 198, 473 },
    { 35, 33, "Text", "RATE", 0, 0, 100, 20, false, caption, "centred", 188, 453 },
    { 36, 33, "Component", "LFO_INTENSITY_CONTAINER", 10, 140, 80, 100, false, none, "", 198, 593 },
    { 37, 33, "Text", "INTENSITY", 0, 235, 100, 20, false, caption, "centred", 188, 688 },
    { 38, 25, "Component", "OPTO_PANEL", 322, 16, 298, 356, true, StyleKind::panel, "", 322, 408 },
    { 39, 38, "Text", "OPTO FOLLOWER", 8, 8, 194, 24, false, StyleKind::panelTitle, "left", 330, 416 },
    { 40, 38, "Component", "SC_SOURCE_CONTAINER", 202, 8, 88, 23, false, none, "", 524, 416 },
    { 41, 38, "Component", "ENV_ATTACK_CONTAINER", 38, 64, 80, 100, false, none, "", 360, 472 },
    { 42, 38, "Text", "ATTACK", 18, 45, 120, 20, false, caption, "centred", 340, 453 },
    { 43, 38, "Component", "ENV_RELEASE_CONTAINER", 168, 64, 80, 100, false, none, "", 490, 472 },
    { 44, 38, "Text", "RELEASE", 148, 45, 120, 20, false, caption, "centred", 470, 453 },
    { 45, 38, "Component", "ENV_SENSITIVITY_CONTAINER", 38, 185, 80, 100, false, none, "", 360, 593 },
    { 46, 38, "Text", "SENS", 18, 280, 120, 20, false, caption, "centred", 340, 688 },
    { 47, 38, "Component", "ENV_INTENSITY_CONTAINER", 168, 185, 80, 100, false, none, "", 490, 593 },
    { 48, 38, "Text", "INTENSITY", 148, 280, 120, 20, false, caption, "centred", 470, 688 },
};

// The nineteen boxes the editor fills with controls.
inline const char* const containerIds[] = {
    "HAMBURGER_CONTAINER",
    "OVERSAMPLING_CONTAINER",
    "DRIVE_CONTAINER",
    "OUTPUT_CONTAINER",
    "CUTOFF_CONTAINER",
    "RESONANCE_CONTAINER",
    "FILTER_MIX_CONTAINER",
    "OTAJFET_CONTAINER",
    "DRY_WET_CONTAINER",
    "SLOPE_CONTAINER",
    "LFO_SYNC_CONTAINER",
    "WAVEFORM_CONTAINER",
    "LFO_SPEED_CONTAINER",
    "LFO_INTENSITY_CONTAINER",
    "ENV_ATTACK_CONTAINER",
    "ENV_RELEASE_CONTAINER",
    "ENV_SENSITIVITY_CONTAINER",
    "ENV_INTENSITY_CONTAINER",
    "SC_SOURCE_CONTAINER",
};

// The window's gradient under each theme: stop "1.0" is the theme's base colour, "0.0" the
// base brightened.
struct ThemeStops
{
    // Compared with the name of ThemeManager's current theme to confirm the index lines up.
    const char* theme;
    // Compared as text, so the exact case and the "#RRGGBB" form matter.
    const char* top;
    const char* base;
};

// Indexed by the same theme number that ThemeManager::setTheme takes.
inline const ThemeStops themeStops[] = {
    { "Classic", "#1480C3", "#097AC0" },
    { "Charcoal", "#323439", "#282A30" },
    { "Funk", "#CAA40E", "#C8A002" },
};
} // namespace PluginViewTable
