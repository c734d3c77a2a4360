/*
 * Turns layout JSON into a TFormLayout. The "form" object fills the window settings and the form's
 * own handler names. Each entry of "children" becomes a control, built recursively under a TLayout
 * root sized to the client area. Every control is made by its kind, then given the shared
 * properties, then its kind's own, then its "on" handler names.
 */
#include "ui/layout/LayoutReader.h"

#include <stdexcept>

#include "ui/layout/ControlKinds.h"
#include "ui/layout/LayoutValues.h"
#include "ui/layout/StandardControls.h"

namespace ui {
namespace {

using nlohmann::json;
using namespace layout;

// Names a layout may use for align; EnumValue throws on any other name.
const std::map<std::string, TAlignLayout> kAligns{
    {"None", TAlignLayout::None},       {"Top", TAlignLayout::Top},           {"Bottom", TAlignLayout::Bottom},
    {"Left", TAlignLayout::Left},       {"Right", TAlignLayout::Right},       {"MostTop", TAlignLayout::MostTop},
    {"Client", TAlignLayout::Client},   {"Center", TAlignLayout::Center},     {"Contents", TAlignLayout::Contents}};
const std::map<std::string, TFormBorderStyle> kBorderStyles{
    {"None", TFormBorderStyle::None}, {"Single", TFormBorderStyle::Single}, {"Sizeable", TFormBorderStyle::Sizeable}};
// A list of these names is ORed into a bitmask by Flags, so an empty list gives zero.
const std::map<std::string, std::uint32_t> kBorderIcons{
    {"SystemMenu", biSystemMenu}, {"Minimize", biMinimize}, {"Maximize", biMaximize}};
const std::map<std::string, TFormPosition> kPlacements{{"Designed", TFormPosition::Designed},
                                                        {"ScreenCenter", TFormPosition::ScreenCenter},
                                                        {"MainFormCenter", TFormPosition::MainFormCenter}};

void ReadCommon(const json& j, TControl& c) {
  // name is required: at() throws when it is missing, while the other keys are optional.
  c.Name = Str(j.at("name"));
  if (j.contains("align")) c.Align = EnumValue(j["align"], kAligns);
  if (j.contains("position")) c.Position = PointValue(j["position"]);
  if (j.contains("size")) c.Size = SizeValue(j["size"]);
  if (j.contains("margins")) c.Margins = BoundsValue(j["margins"]);
  if (j.contains("padding")) c.Padding = BoundsValue(j["padding"]);
  // j.value returns the current value when the key is absent, so an unset property keeps what the
  // control already had.
  c.Opacity = j.value("opacity", c.Opacity);
  c.Enabled = j.value("enabled", c.Enabled);
  c.Visible = j.value("visible", c.Visible);
  c.HitTest = j.value("hitTest", c.HitTest);
  c.TabOrder = j.value("tabOrder", c.TabOrder);
  c.TabStop = j.value("tabStop", c.TabStop);
  c.Announced = j.value("announced", c.Announced);
  if (j.contains("styleLookup")) c.StyleLookup = j["styleLookup"].get<std::string>();
}

// Every "onX" key names the handler of the control's event X.
void ReadHandlers(const json& j, TControl& c, std::vector<THandlerBinding>& handlers) {
  for (const auto& [key, value] : j.items()) {
    // The length check skips a bare "on"; non-string values are ignored rather than rejected.
    if (key.size() > 2 && key.starts_with("on") && value.is_string()) handlers.push_back({&c, key, Str(value)});
  }
}

void ReadControl(const json& j, TControl& parent, std::vector<THandlerBinding>& handlers) {
  // The control is added to its parent before any property is read.
  TControl& c = parent.AddChild(MakeControlOfKind(j.at("kind").get<std::string>()));
  ReadCommon(j, c);
  // Kind readers run after the common properties, so a reader can overwrite one of them.
  ReadKindProperties(j, c);
  ReadHandlers(j, c, handlers);
  if (j.contains("children")) {
    for (const auto& child : j["children"]) ReadControl(child, c, handlers);
  }
}

}  // namespace

TFormLayout ReadLayout(const json& layout) {
  // Only the first call registers anything, and kinds the application registered earlier are kept.
  RegisterStandardControls();
  TFormLayout out;
  const json& form = layout.at("form");
  TFormSettings& s = out.settings;
  s.Caption = Str(form.at("caption"));
  s.ClientSize = {form.at("clientWidth").get<float>(), form.at("clientHeight").get<float>()};
  if (form.contains("position")) s.Position = PointValue(form["position"]);
  if (form.contains("borderStyle")) s.BorderStyle = EnumValue(form["borderStyle"], kBorderStyles);
  if (form.contains("borderIcons")) s.BorderIcons = Flags(form["borderIcons"], kBorderIcons);
  if (form.contains("placement")) s.Placement = EnumValue(form["placement"], kPlacements);
  if (form.contains("styleBook")) s.StyleBook = Str(form["styleBook"]);
  if (form.contains("fill")) s.Fill = ColorValue(form["fill"]);
  // Only these five form events are read; any other "on" key in the form object is ignored.
  for (const char* event : {"onCreate", "onDestroy", "onShow", "onHide", "onClose"}) {
    if (form.contains(event)) out.handlers.push_back({nullptr, event, Str(form[event])});
  }
  out.root = std::make_unique<TLayout>();
  out.root->Size = s.ClientSize;
  for (const auto& child : layout.at("children")) ReadControl(child, *out.root, out.handlers);
  // lang stays empty when the layout has no "lang" key.
  if (layout.contains("lang")) out.lang = TLang::FromJson(layout["lang"]);
  return out;
}

}  // namespace ui
