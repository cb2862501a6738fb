#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <string>
#include <vector>

#include "lookup/LookupForms.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "reports/shipping/U_RExpedicaoV2.h"
#include "support/PdfText.h"
#include "support/PlantSession.h"
#include "support/RecordedErrors.h"
#include "support/ShippingReportPlant.h"
#include "support/StandinFile.h"
#include "support/TempDatabase.h"

// The report form on the hand-made plant of the report's rows, as GERENTE in
// company 1 (region mode) unless a test logs in again. GERENTE and VENDEDOR
// may both choose companies 1 and 2. "Imprime" writes the printed pages to a
// PDF file in a temporary folder; messages are scripted and errors that reach
// the application are collected.
class ShippingReportRun : public testing::Test {
protected:
    TempDatabase file;
    standin::DeploymentSettings secrets = makeStandinFile(
        file.path(), std::string(shipping_plant::kPlant) +
                         "INSERT INTO \"VORDA.PERMISSAO_EMPRESA\" VALUES ('GERENTE', 1), "
                         "('GERENTE', 2), ('VENDEDOR', 1), ('VENDEDOR', 2);");
    std::unique_ptr<db::Database> database;
    QTemporaryDir work;
    std::shared_ptr<ui::ScriptedMessages> messages = std::make_shared<ui::ScriptedMessages>();
    std::unique_ptr<TF_PesquisaGlobal5> lookup = std::make_unique<TF_PesquisaGlobal5>();
    std::unique_ptr<TF_RExpedicaoV2> form;
    std::vector<std::string> errors;

    void SetUp() override {
        login("GERENTE", 1);
        ui::setMessages(messages);
        recordErrorsInto(errors);
        F_PesquisaGlobal5 = lookup.get();
        qputenv("VORDA_PRINT_FILE", work.filePath("impresso.pdf").toUtf8());
        openForm();
    }

    void TearDown() override {
        form.reset();
        F_PesquisaGlobal5 = nullptr;
        ui::setMessages(nullptr);
        ui::Application::setExceptionHandler(nullptr);
        qunsetenv("VORDA_PRINT_FILE");
        EXPECT_TRUE(errors.empty()) << errors.front();
    }

    // A new session of `user` on the plant, with `company` as its company.
    void login(const std::string& user, int company) {
        database.reset();
        database = plant_session::login(file.path(), secrets, user, company);
    }

    // The form, shown and active.
    void openForm() {
        form = std::make_unique<TF_RExpedicaoV2>();
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    static void run(const std::string& sql) { plant_session::run(sql); }

    void click(const char* button) {
        QTest::mouseClick(&form->builder().get<QToolButton>(button), Qt::LeftButton);
    }

    // The printed file's text, as pdftotext lays it out.
    QString printedText() { return pdfText(work.filePath("impresso.pdf"), {"-layout"}); }
};
