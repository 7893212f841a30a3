#include "profile/Showroom.h"

#include <fmt/core.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace brawlix {
namespace {

// The float product in plain decimal with at most seven significant digits (0.15 gives 15).
std::string PercentOf(float fraction) { return fmt::format("{:.7g}", fraction * 100.0f); }

void ShowPanel(engine::Text* label, bool on) {
  if (!label) return;
  engine::Transform* panel = label->transform()->parent();
  (panel ? panel->gameObject() : label->gameObject())->SetActive(on);
}

}  // namespace

std::string Showroom::MainStatText(float damageScaleUp, float healthScaleUp) {
  if (damageScaleUp != 0) return "Increases " + PercentOf(damageScaleUp) + "% of player's base damage";
  if (healthScaleUp != 0) return "Increases " + PercentOf(healthScaleUp) + "% of player's base health";
  return "";
}

void Showroom::Show(LoadingItem kind, int id, const std::string& name, float damageScaleUp, float healthScaleUp,
                    const std::string& description, const std::string& stats, engine::Vec2 offset, float rot,
                    float scale) {
  if (genPicker) {
    if (previewPicture) genPicker->SetIcon(previewPicture(kind, id));
    // The picture is the fighter holding or wearing the item, fitted to the stage: the offset and
    // the turn that place a loose weapon picture are not for it, the scale is.
    (void)offset;
    (void)rot;
    genPicker->transform()->SetLocalScale({scale, scale, 1});
  }
  if (textName) textName->SetText(name);
  if (textStats) textStats->SetText(stats);
  ShowPanel(textMainStat.Get(), true);
  ShowPanel(textDescription.Get(), true);
  const std::string main = MainStatText(damageScaleUp, healthScaleUp);
  if (!main.empty()) {
    if (textMainStat) textMainStat->SetText(main);
  } else if (description.empty()) {
    ShowPanel(textMainStat.Get(), false);
    ShowPanel(textDescription.Get(), false);
    return;
  } else if (textMainStat) {
    // Not left showing the last item's bonus.
    textMainStat->SetText("No bonus to damage or health");
  }
  if (textDescription) textDescription->SetText(description.empty() ? "None" : description);
}

void ShowroomController::Show(int index, LoadingItem kind, int id, const std::string& name, float damageScaleUp,
                              float healthScaleUp, const std::string& description, const std::string& stats,
                              engine::Vec2 offset, float rot, float scale) {
  if (index < 0 || static_cast<size_t>(index) >= showroomList.size() || !showroomList[static_cast<size_t>(index)])
    return;
  showroomList[static_cast<size_t>(index)]->Show(kind, id, name, damageScaleUp, healthScaleUp, description, stats,
                                                 offset, rot, scale);
}

}  // namespace brawlix
