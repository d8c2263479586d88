// Anchors the embedded resources in their own library.
#include <QtGlobal>
void InizializzaRisorse() {}
