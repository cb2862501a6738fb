/*
 * Builds the report form from its stored layout; the Deferred constructor leaves building to
 * subclasses.
 */
#include "C_RExpedicao.h"

#include "forms-data/ShippingForms.h"

TCF_RExpedicao::TCF_RExpedicao(QWidget* parent) : TCF_RExpedicao(parent, Deferred{}) {
    create(formsdata::TCF_RExpedicao());
}

TCF_RExpedicao::TCF_RExpedicao(QWidget* parent, Deferred) : TF_Print_Form5(parent, Deferred{}) {}
