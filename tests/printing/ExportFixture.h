#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <memory>

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "support/TempDatabase.h"

// Boxes of a shipment, one column of each type the workbook writer tells apart.
// Day 45000 is 15/03/2023; 0.25 of a day is 06:00, 0.75 is 18:00.
inline constexpr const char* kShipmentBoxes = R"(
create table caixa (
  ordem INTEGER, peso NUMBER(10,3), qtde INTEGER, produto VARCHAR2(40), embalagem DATE,
  saida DATETIME);
insert into caixa values (1, 12.5, 3, 'Picanha Maturada', 45000, 45000.25);
insert into caixa values (2, null, null, null, null, 0.75);
insert into caixa values (3, 0.125, -7, 'Coração de Boi Açougue', 45001, 45001);
)";

// A query on the boxes, the module's messages recorded (confirmations answered
// No unless a test says otherwise) and a folder for the files.
class ExportFixture : public testing::Test {
protected:
    TempDatabase file{kShipmentBoxes};
    db::EngineSession session{"Export"};
    db::Database database{session};
    db::Query query{session};
    QTemporaryDir folder;
    std::shared_ptr<ui::ScriptedMessages> messages = std::make_shared<ui::ScriptedMessages>();
    std::vector<std::exception_ptr> errors;

    void SetUp() override {
        database.setDatabaseName("Data_Base");
        database.setParams({"SERVER NAME=" + file.path()});
        query.setDatabaseName("Data_Base");
        openBoxes("");
        ui::setMessages(messages);
        ui::Application::setExceptionHandler([this](std::exception_ptr e) { errors.push_back(e); });
    }
    void TearDown() override {
        ui::setMessages(nullptr);
        ui::Application::setExceptionHandler(nullptr);
    }

    void openBoxes(const std::string& where) {
        query.close();
        query.sql().clear();
        query.sql().add("select peso, qtde, produto, embalagem, saida from caixa " + where +
                        " order by ordem");
        query.open();
        query.fieldByName("peso").setDisplayLabel("Peso Líquido");
    }
    QString path(const QString& name) const { return folder.filePath(name); }
    // The folder's entries, hidden ones too: a temporary file left behind shows.
    QStringList entries() const {
        return QDir(folder.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    std::vector<QString> texts() const {
        std::vector<QString> shown;
        for (const auto& message : messages->shown) {
            shown.push_back(message.text);
        }
        return shown;
    }
};
