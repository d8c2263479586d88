// Anchors the embedded resources in their own library: calling this registers them
// (and makes the linker keep them in a static build).
#include <QtGlobal>
void InizializzaRisorse() { Q_INIT_RESOURCE(lumeroth); }
