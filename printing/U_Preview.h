#pragma once

#include <QDialog>
#include <QStyle>

#include <functional>

#include "platform/ui/FormDefinition.h"

class QComboBox;
class QHBoxLayout;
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
class TF_Preview : public QDialog {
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

    ui::FormBuilder& builder() { return builder_; }
    TNumEdit* NumEdit1 = nullptr;
    QComboBox* FerloxComboBox1 = nullptr;
    report::ReportViewer* ppViewer1 = nullptr;
    QLabel* L_Status = nullptr;
    QToolButton* SpeedButton3 = nullptr;
    QToolButton* SpeedButton4 = nullptr;
    QToolButton* SpeedButton5 = nullptr;
    QToolButton* SpeedButton6 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void publishHandlers();
    void buildPagination(QWidget* panel);
    void buildZoom(QWidget* panel);
    void buildStatus();
    using Handler = void (TF_Preview::*)(QObject*);
    // A slot that runs `handler` for `sender`, its exceptions to the application.
    std::function<void()> guarded(Handler handler, QObject* sender);
    // A pagination button, added to the group's row of buttons.
    QToolButton* pageButton(QHBoxLayout* row, const QString& name, const QString& hint,
                            QStyle::StandardPixmap icon, Handler handler);

    ui::FormBuilder builder_;
    bool Executed = false;
};
