// Which quiz addresses the page opens (?quiz=URL): only a quiz on the
// page's own site. A plain script, read by the early start (which fetches
// nothing else) and by player.js (which says why in French).
'use strict';
(function (global) {
  // { url } for an address the page opens, else { lines }: why not.
  function placeOf(address) {
    let url;
    try {
      url = new URL(address, global.location.href);
    } catch (error) {
      return { lines: [`L'adresse du quiz n'est pas valable : ${address}`] };
    }
    if (url.origin !== global.location.origin) return { lines: ['Le quiz doit se trouver sur le même site que cette page.'] };
    return { url };
  }

  global.QuizAddress = { placeOf };
})(window);
