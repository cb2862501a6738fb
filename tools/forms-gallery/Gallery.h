#pragma once

class TF_Consult_Form5;
class TNumEdit;

// Fills the consultation form base with the numeric edits (plain, with
// separators, centred, ranged, disabled), a text field and a memo, as a window
// to try them by hand or to picture them. Returns the first numeric edit.
TNumEdit* fillGallery(TF_Consult_Form5& form);
