#pragma once
// Placeholder window; its content is built with its own feature.
#include <QWidget>

class TAreeDiEnergiaMedia : public QWidget {
    Q_OBJECT
public:
    explicit TAreeDiEnergiaMedia(QWidget *parent = nullptr);
};

extern TAreeDiEnergiaMedia *AreeDiEnergiaMedia;
