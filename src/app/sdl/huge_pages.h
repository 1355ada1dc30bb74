#pragma once

namespace velmora {

// Asks Linux to back the large pixel blocks (the screen sheet above all)
// with transparent huge pages where it offers them only on request. Start-up
// then pays one page fault per 2 MiB of fresh pixels instead of one per
// 4 KiB. Harmless where huge pages are off or always on.
void UseHugePagesForLargePixelBlocks();

}  // namespace velmora
