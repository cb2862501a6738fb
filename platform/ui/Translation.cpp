/*
 * Keeps one process-wide language state. attach records a form with its table and writes the
 * active language's texts into the form's components; setActiveLanguage retranslates every
 * recorded form still alive and replaces the toolkit translator. At attach, message-box entries
 * are copied into a separate list keyed by property, which messageBoxText reads when a box is
 * shown. Form tables are kept by address, not copied, so a table must stay alive as long as its
 * form.
 */
#include "Translation.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

#include "RadioGroup.h"

#include <algorithm>

namespace ui {

LanguageDispatcher& LanguageDispatcher::instance() {
    // A function-local static, built on first use and shared by every caller.
    static LanguageDispatcher dispatcher;
    return dispatcher;
}

QString LanguageDispatcher::languageName(int language) {
    switch (language) {
        case 2:
            return QStringLiteral("Spanish");
        case 3:
            return QStringLiteral("English");
        default:
            return QStringLiteral("Portuguese");
    }
}

void LanguageDispatcher::setActiveLanguage(int language) {
    // Clamping keeps active_ - 1 a valid index 0 to 2 into every entry's texts array.
    active_ = language >= 1 && language <= 3 ? language : 1;
    translateToolkit();
    // QPointer turns null when its widget is deleted, so this drops forms destroyed since the last
    // switch before they are dereferenced.
    std::erase_if(forms_, [](const Attached& attached) { return attached.form.isNull(); });
    for (const auto& attached : forms_) {
        apply(attached);
    }
}

// The toolkit's texts are English; Portuguese and Spanish come from its
// translation files, when they are installed.
void LanguageDispatcher::translateToolkit() {
    // The translator is parented to the application object and installed there, so nothing can be
    // done before that object exists.
    if (!QCoreApplication::instance()) {
        return;
    }
    delete toolkit_;  // removes itself from the application
    // For English, the old translator is gone and none replaces it, so the toolkit's built-in
    // texts stand.
    if (active_ == 3) {
        return;
    }
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    const QLocale locale(active_ == 2 ? QLocale::Spanish : QLocale::Portuguese,
                         active_ == 2 ? QLocale::Spain : QLocale::Brazil);
    // QTranslator looks for qtbase_<locale> in Qt's translations directory. When the file is
    // missing, the unique_ptr destroys the translator and the toolkit stays in English.
    if (translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator.get());
        toolkit_ = translator.release();
    }
}

void LanguageDispatcher::attach(QWidget& form, const TranslationTable& table) {
    keepMessageBoxTexts(table);
    forms_.push_back({&form, &table});
    apply(forms_.back());
}

void LanguageDispatcher::keepMessageBoxTexts(const TranslationTable& table) {
    for (const auto& entry : table) {
        if (entry.component != QLatin1String(kMessageBoxTexts)) {
            continue;
        }
        // Matching is by property alone. When two tables both give "Yes", the later one's texts
        // replace the earlier one's.
        const auto kept = std::find_if(
            messageBoxTexts_.begin(), messageBoxTexts_.end(),
            [&](const TranslationEntry& text) { return text.property == entry.property; });
        if (kept == messageBoxTexts_.end()) {
            messageBoxTexts_.push_back(entry);
        } else {
            *kept = entry;
        }
    }
}

QString LanguageDispatcher::messageBoxText(const QString& property) const {
    for (const auto& text : messageBoxTexts_) {
        if (text.property == property) {
            return text.texts[static_cast<std::size_t>(active_ - 1)];
        }
    }
    return {};
}

void LanguageDispatcher::apply(const Attached& attached) const {
    QWidget* form = attached.form;
    for (const auto& entry : *attached.table) {
        if (entry.component == QLatin1String(kMessageBoxTexts)) {
            continue;  // the application's, asked for when a box is shown
        }
        const QString& text = entry.texts[static_cast<std::size_t>(active_ - 1)];
        if (entry.component.isEmpty()) {
            form->setWindowTitle(text);
            continue;
        }
        // findChild searches by object name through all descendants. When nothing is found, target
        // is null, every cast below fails, and the entry is skipped.
        QObject* target = form->findChild<QObject*>(entry.component);
        const bool hint = entry.property == QLatin1String("hint");
        // The order of the casts matters: RadioGroup derives from QGroupBox, so it is tested
        // before QGroupBox. A radio group's entries without the "item" prefix fall through and set
        // the frame's title or hint.
        if (auto* button = qobject_cast<QAbstractButton*>(target)) {
            hint ? button->setToolTip(text) : button->setText(text);
        } else if (auto* label = qobject_cast<QLabel*>(target)) {
            hint ? label->setToolTip(text) : label->setText(text);
        } else if (auto* group = qobject_cast<RadioGroup*>(target);
                   group && entry.property.startsWith(QLatin1String("item"))) {
            // mid(4) strips "item", so "item3" addresses item 3. A non-numeric tail makes toInt
            // return 0.
            group->setItemText(entry.property.mid(4).toInt(), text);
        } else if (auto* box = qobject_cast<QGroupBox*>(target)) {
            hint ? box->setToolTip(text) : box->setTitle(text);
        } else if (auto* action = qobject_cast<QAction*>(target)) {
            hint ? action->setToolTip(text) : action->setText(text);
        } else if (auto* widget = qobject_cast<QWidget*>(target)) {
            // Any other widget takes the caption as its window title.
            hint ? widget->setToolTip(text) : widget->setWindowTitle(text);
        }
    }
}

}  // namespace ui
