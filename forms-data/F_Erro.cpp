#include "HostForms.h"

namespace formsdata {

// The error dialog: what reaches it is shown as a message (see TF_Erro).
const ui::FormDefinition& F_Erro() {
    static const ui::FormDefinition definition = {
        .name = "F_Erro",
    };
    return definition;
}

}  // namespace formsdata
