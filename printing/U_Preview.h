#pragma once

#include "platform/ui/DefinedForm.h"

class QComboBox;
class QLabel;
class QToolButton;
class TNumEdit;

namespace report {
class Report;
class ReportViewer;
}  // namespace report

// The report preview window: one page at a time, page navigation with a page
// box, a zoom list, printing, and a context menu with shortcuts. Generation runs
// once per showing, when the page box first takes the focus.
class TF_Preview : public ui::DefinedForm {
    Q_OBJECT

public:
    explicit TF_Preview(QWidget* parent = nullptr);

    // Attaches the report to the viewer and shows the window modally; returns
    // when the window closes.
    void Execute(report::Report& report);

    void FormShow(QObject* sender);
    void NumEdit1Enter(QObject* sender);
    void NumEdit1Exit(QObject* sender);
    void NumEdit1KeyDown(QObject* sender, int key, Qt::KeyboardModifiers shift);
    void SpeedButton3Click(QObject* sender);
    void SpeedButton4Click(QObject* sender);
    void SpeedButton5Click(QObject* sender);
    void SpeedButton6Click(QObject* sender);
    void ppViewer1PageChange(QObject* sender);
    void ppViewer1StatusChange(QObject* sender);
    void FerloxComboBox1Change(QObject* sender);
    void B_ImprimeClick(QObject* sender);
    void B_SairClick(QObject* sender);
    void Imprime1Click(QObject* sender);
    void Irparapgina1Click(QObject* sender);
    void Zoom1Click(QObject* sender);
    void Sair1Click(QObject* sender);

    TNumEdit* NumEdit1 = nullptr;
    QComboBox* FerloxComboBox1 = nullptr;
    report::ReportViewer* ppViewer1 = nullptr;
    QLabel* L_Status = nullptr;
    QToolButton* SpeedButton3 = nullptr;
    QToolButton* SpeedButton4 = nullptr;
    QToolButton* SpeedButton5 = nullptr;
    QToolButton* SpeedButton6 = nullptr;

protected:
    TF_Preview(QWidget* parent, Deferred);
    void completeLayout() override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showStatus();

    bool Executed = false;
};

// The preview window a report form runs now, if any.
extern TF_Preview* F_Preview;

// Shows `report` in a new preview window owned by `owner` (the application when
// null) as the current preview window, and releases the window by deferred
// destruction however Execute ends.
void runPreview(QWidget* owner, report::Report& report);
