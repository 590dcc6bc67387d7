// Switching automatic saving on and off and choosing what it takes.
#include "app/fileformat.h"
#include "app/start.h"

void TStart::CBAutoSaveClick(TObject*) { TurnAutoSave(CBAutoSave.Checked()); }

void TStart::TurnAutoSave(bool on) {
  State.FAutoSaveOn = on;
  // Pictures are saved in the chosen picture format, PNG while texts are chosen.
  if (State.FAutoSaveOn)
    State.FAutoPictureFormat =
        IndexOfFormat(PictureFormatOr(State.FFormat ? IndexOfFormat(*State.FFormat) : -1));
}

void TStart::N9Click(TObject*) { State.FAutoTarget = TAutoTarget::Pictures; }
void TStart::N10Click(TObject*) { State.FAutoTarget = TAutoTarget::Texts; }
void TStart::N11Click(TObject*) { State.FAutoTarget = TAutoTarget::Both; }
