/*
 * Constructor and destructor are defaulted; CycloneHardware does all the work.
 */
#include "hardware/board/cyclonekv5sdi.h"

CycloneKv5Sdi::CycloneKv5Sdi() = default;

CycloneKv5Sdi::~CycloneKv5Sdi() = default;
