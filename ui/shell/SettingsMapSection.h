// The settings screen's map background: a local MBTiles file, or else a
// tile server's URL template with its credit line. Each is checked and
// saved as the user leaves its field (Return, Tab or a tap elsewhere), so
// the next map shown uses it; what the map could not use is refused with
// an alert and not stored, and the field shows the stored choice again.
#pragma once

#include <QWidget>

#include <functional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace fb {

class CalcLibraryController;
class Library;

class SettingsMapSection : public QWidget {
    Q_OBJECT

public:
    SettingsMapSection(CalcLibraryController* libraryController, QWidget* parent);
    ~SettingsMapSection() override;

    QLineEdit* fileField() const { return fileField_; }
    QPushButton* chooseButton() const { return chooseButton_; }
    QLineEdit* urlField() const { return urlField_; }
    QLineEdit* attributionField() const { return attributionField_; }

    // Lays the rows out across this width and takes the height they need.
    void layoutRows(int width);

    // The desktop's file dialog; the file chosen is stored as if typed.
    void chooseFile();
    // Each answers whether the text is now the stored choice.
    bool commitFile(const QString& path);
    bool commitUrl(const QString& urlTemplate);
    void commitAttribution(const QString& attribution);

private:
    QLineEdit* addField(const char* name, const QString& accessibleName, const QString& placeholder);
    // Stores the field's text unless it is the stored choice already; saves
    // the state, or, when store refuses it, tells why.
    bool commit(QLineEdit* field, const QString& text, std::string (*stored)(const Library&),
                const std::function<bool(Library&, const std::string&)>& store, const QString& refusal);

    CalcLibraryController* libraryController_;
    QLabel* titleLabel_;
    QLabel* fileLabel_;
    QLabel* urlLabel_;
    QLabel* attributionLabel_;
    QLineEdit* fileField_;
    QPushButton* chooseButton_;
    QLineEdit* urlField_;
    QLineEdit* attributionField_;
    QLabel* noteLabel_;
    bool closing_ = false;
};

} // namespace fb
