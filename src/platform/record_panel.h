// The record-file panel over the board: drive list, folder list, "*.棋譜" file list, four
// one-line fields with labels, and the RETURN button.
#pragma once

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace zazu {

class QtWindow;

class RecordPanel {
public:
    RecordPanel(QtWindow& window, QWidget* over);

    void setLists(bool drive, bool folder, bool file);
    void setFields(bool visible);
    std::string fieldText(int field) const;
    void setFieldText(int field, const std::string& text);
    std::string folder() const { return folder_.toStdString(); }
    void refreshFiles();
    QStringList fileNames() const;  // the file list's texts, in its order

    // What a person does with the controls (the script driver uses these too). Each returns
    // false, doing nothing, when the control is hidden or the name is not there to choose.
    bool chooseDrive(const QString& path);
    bool chooseFolder(const QString& path);
    bool clickFile(const QString& name);
    bool typeInto(int field, const QString& text);
    bool clickReturn();

    bool visible(const char* control) const;

    // Places the controls and sizes their font for the window's zoom.
    void setZoom(double zoom);
    // Its labels in the language in force.
    void retranslate();

private:
    void fillDrives();
    void showFolder(const QString& path);

    QtWindow& window_;
    QComboBox* drive_;
    QListWidget* dir_;
    QListWidget* file_;
    QLineEdit* text_[5] = {};  // 1..4
    QLabel* label_[4] = {};
    QPushButton* return_;
    struct Placed {
        QWidget* widget;
        double left, top, width, height;  // twips
    };
    std::vector<Placed> placed_;
    QString folder_;
    int driveIndex_ = 0;
};

}  // namespace zazu
