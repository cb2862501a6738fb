/*
 * Builds the product line picker from its stored layout; the Deferred constructor builds nothing,
 * so subclasses can build their own.
 */
#include "C_RExpedicaoLinhas.h"

#include "forms-data/ShippingForms.h"

TCF_RExpedicaoLinhas::TCF_RExpedicaoLinhas(QWidget* parent)
    : TCF_RExpedicaoLinhas(parent, Deferred{}) {
    create(formsdata::TCF_RExpedicaoLinhas());
}

TCF_RExpedicaoLinhas::TCF_RExpedicaoLinhas(QWidget* parent, Deferred)
    : TF_Single_Form5(parent, Deferred{}) {}
