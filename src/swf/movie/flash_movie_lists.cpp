// The movie's typed lists. A new kind of builder object gets its list here: an alias in
// flash_object_lists.h, a declaration in flash_movie.h and one line below.
#include "swf/movie/flash_button.h"
#include "swf/movie/flash_font.h"
#include "swf/movie/flash_image.h"
#include "swf/movie/flash_movie.h"
#include "swf/movie/flash_shape.h"
#include "swf/movie/flash_sprite.h"
#include "swf/movie/flash_text.h"

namespace movelle::swf {

TFlashButtonList TFlashMovie::Buttons() const { return TFlashButtonList::Of(ObjectList()); }
TFlashFontList TFlashMovie::Fonts() const { return TFlashFontList::Of(ObjectList()); }
TFlashImageList TFlashMovie::Images() const { return TFlashImageList::Of(ObjectList()); }
TFlashShapeList TFlashMovie::Shapes() const { return TFlashShapeList::Of(ObjectList()); }
TFlashSpriteList TFlashMovie::Sprites() const { return TFlashSpriteList::Of(ObjectList()); }
TFlashTextList TFlashMovie::Texts() const { return TFlashTextList::Of(ObjectList()); }

} // namespace movelle::swf
