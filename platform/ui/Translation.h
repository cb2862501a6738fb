#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QTranslator;

#include <array>
#include <vector>

namespace ui {

// One translated text of a form: the component (empty: the form's caption), the
// property ("caption", "hint", or "itemN" for item N of a radio group) and its
// text in Portuguese, Spanish and English.
struct TranslationEntry {
    QString component;
    QString property;
    std::array<QString, 3> texts;
};

using TranslationTable = std::vector<TranslationEntry>;

// The component under which a table carries the standard message boxes' texts:
// the titles "Information", "Warning", "Confirmation", "Error" and the button
// captions "OK", "Yes", "No", "Cancel", as properties. They belong to the
// application, not to the form: like the platform's own texts that they
// replace, they stay once attached, also after the form is gone.
inline constexpr char kMessageBoxTexts[] = "MessageBoxes";

// The language dispatcher: languages 1 Portuguese, 2 Spanish, 3 English. Forms
// attach their translation tables; switching the language retranslates every
// attached form that still exists, and the toolkit's own texts (an edit box's
// menu, a date edit's calendar) follow from the toolkit's translations where
// the system has them, English otherwise.
class LanguageDispatcher {
public:
    static LanguageDispatcher& instance();

    int activeLanguage() const { return active_; }
    // Values outside 1 to 3 select Portuguese.
    void setActiveLanguage(int language);
    static QString languageName(int language);

    void attach(QWidget& form, const TranslationTable& table);

    // The standard message boxes' text `property` (see kMessageBoxTexts) in the
    // active language, from the last attached table that gives it; empty when
    // none does.
    QString messageBoxText(const QString& property) const;

private:
    struct Attached {
        QPointer<QWidget> form;
        const TranslationTable* table;
    };
    void apply(const Attached& attached) const;
    void keepMessageBoxTexts(const TranslationTable& table);
    void translateToolkit();

    int active_ = 1;
    QPointer<QTranslator> toolkit_;  // owned by the application object
    std::vector<Attached> forms_;
    std::vector<TranslationEntry> messageBoxTexts_;
};

}  // namespace ui
