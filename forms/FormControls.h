#pragma once

// Makes the form framework's own controls (the numeric edit, "TNumEdit")
// known to the form definitions' builder. Every form base calls it before it
// builds; calls after the first do nothing.
void registerFormControls();
