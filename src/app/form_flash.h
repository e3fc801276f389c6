#pragma once
// The splash window shown while the program starts.
#include <QWidget>

class Form_Flash : public QWidget {
    Q_OBJECT
public:
    Form_Flash();
};
