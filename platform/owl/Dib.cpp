#include "platform/owl/Dib.h"

// Only the BMP reader is asked, whatever the file's extension says.
TDib::TDib(const std::string& fileName) : image_(QString::fromStdString(fileName), "BMP") {}
