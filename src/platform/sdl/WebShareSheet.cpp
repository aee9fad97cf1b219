/*
 * Offers a text, and a screenshot where the browser takes files, to the page's navigator.share
 * through inline JavaScript. Share returns once the call is made, so true means that the sheet was
 * asked for, not that anything was shared.
 */
#include "platform/sdl/WebShareSheet.h"

#include <emscripten.h>

namespace zd {

bool WebShareSheet::Available() {
    return EM_ASM_INT({ return typeof navigator.share == "function" ? 1 : 0; }) != 0;
}

bool WebShareSheet::Share(const Request& request) {
    // The sheet answers later; a player who closes it has still been offered it.
    return EM_ASM_INT(
               {
                   var text = UTF8ToString($0);
                   var title = UTF8ToString($1);
                   var imagePath = UTF8ToString($2);
                   var data = {text : text};
                   if (title) data.title = title;
                   try {
                       // The picture is optional: a failed read, no File type or a refusal by
                       // canShare leaves `data` without files, and the text is still offered.
                       if (imagePath && typeof File == "function") {
                           var bytes = FS.readFile(imagePath);
                           var file = new File([bytes], imagePath.split("/").pop(), {type : "image/png"});
                           if (navigator.canShare && navigator.canShare({files : [file]}))
                               data.files = [file];
                       }
                   } catch (e) {
                       console.warn("share: the screenshot is left out: " + e);
                   }
                   try {
                       navigator.share(data).catch(function(e) { console.info("share: " + e.name); });
                   } catch (e) {
                       // Only an exception from the call itself gives 0; a rejected promise
                       // arrives after 1 was returned and is just logged.
                       console.warn("share: " + e);
                       return 0;
                   }
                   return 1;
               },
               request.text.c_str(), request.chooserTitle.c_str(), request.imagePath.c_str()) != 0;
}

}  // namespace zd
