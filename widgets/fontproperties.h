#pragma once

#include "platform/fontfacts.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

// A small window about a family: its faces, and for the face chosen among them what its font file
// says. Every fact is read-only text that the keyboard reaches and can select, named for a screen
// reader by its caption; the file's path has a button that copies it. Esc closes the window.
// A family drawn by byte shows its own glyphs whatever the code page: no coverage is given for it.
class FontProperties : public QDialog
{
    Q_OBJECT
public:
    FontProperties(const QString &family, const QList<platform::FaceFacts> &faces, bool drawnByByte,
        QWidget *parent = nullptr);

private:
    void showFace(int row);
    QLineEdit *addLine(const QString &caption, const char *name);
    QPlainTextEdit *addText(const QString &caption, const char *name);

    QList<platform::FaceFacts> m_faces;
    bool m_drawnByByte;
    class QFormLayout *m_form;
    QListWidget *m_faceList;
    QLineEdit *m_style;
    QLineEdit *m_path;
    QPushButton *m_copyPath;
    QLineEdit *m_format;
    QLineEdit *m_version;
    QPlainTextEdit *m_copyright;
    QPlainTextEdit *m_licence;
    QLineEdit *m_licenceUrl;
    QLineEdit *m_designer;
    QLineEdit *m_vendor;
    QLineEdit *m_glyphs;
    QPlainTextEdit *m_codePages;
};
