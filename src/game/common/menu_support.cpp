/*
 * Small helpers for screens whose panels and sounds may be left unset in the scene; a null
 * argument makes each of them do nothing.
 */
#include "game/common/menu_support.h"

#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/tween/tweens.h"

namespace menu {

void setActive(sp::Object* o, bool active) {
  if (o) o->setActive(active);
}

void punchOpen(sp::Object* panel) {
  sp::Object* card = panel ? panel->child(0) : nullptr;
  if (!card) return;
  sp::tween::punchScale(card->transform(), {1.5f, 1.5f, 0.0f}, 1.0f);
}

void applyMusic(sp::AudioSource* click, int music) {
  if (!click) return;
  // The value works as an off switch: 0 keeps the click object active, and any other value
  // deactivates it.
  if (music != 0) {
    click->object().setActive(false);
    return;
  }
  click->object().setActive(true);
  sp::Log::info("Music :" + std::to_string(music));
}

void playClick(sp::AudioSource* click) {
  if (click) click->play();
}

}  // namespace menu
