#pragma once

#include "platform/report/Layout.h"

namespace shipping {

// The two printed layouts of the shipping conference report, on the rows of the
// report statement (`ppBDEPipeline1`), as designed: the report form switches
// their parts, fills their header texts and sets the slaughter-lot sub-report's
// rows (`ppSubReport1` / `ppSubReport2`, left without rows here) before a run.
// Components carry the names the form's handlers find them by.

// `ppAnalitico`: one line per shipped box, grouped by order (ppGroup1), product
// line (ppGroup2), product (ppGroup7) and label date (ppGroup5).
report::ReportLayout analyticLayout();

// `ppSintetico`: one line per product and origin data, grouped by the chosen
// break, product line or order (ppGroup4 on QUEBRA_REL), and by product
// (ppGroup3). The order details (ppRegion1), the manifest notes (ppRegion2) and
// the order number in the break header (txtPedidoQuebra) start hidden.
report::ReportLayout syntheticLayout();

}  // namespace shipping
