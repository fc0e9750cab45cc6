// Every text the router's own pages show. These move to the text catalogue
// once it lands; keep them here, in one place, until then.
.pragma library

var placeholderTitle = "This page is not available yet"       // catalogue: routerPlaceholderTitle
var placeholderRoute = "Route"                                 // catalogue: routerPlaceholderRoute
var placeholderParameters = "Parameters"                       // catalogue: routerPlaceholderParameters
var errorTitle = "This page cannot be opened"                  // catalogue: routerErrorTitle
var back = "Back"                                              // catalogue: routerBack
var home = "Home"                                              // catalogue: routerHome
