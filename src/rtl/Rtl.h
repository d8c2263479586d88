#pragma once
// The runtime layer in one include.
#include "Errori.h"
#include "FileTesto.h"
#include "Interfaccia.h"
#include "MemoriaBlocchi.h"
#include "Numeri.h"
#include "TStringList.h"
#include "Tipi.h"
