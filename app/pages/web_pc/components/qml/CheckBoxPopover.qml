// The check-box menu on the route stack, to the right of its anchor, 4 px off it.
import QtQuick
import Korvella.Design
import Korvella.WebPc.Components

RoutePopover {
    id: pop
    position: 9  // right
    offset: 4
    property var items: []
    property var selection: []
    popup: CheckBoxMenuPanel {
        items: pop.items
        selection: pop.selection
        onCompleted: (values) => pop.finish(values)
    }
}
