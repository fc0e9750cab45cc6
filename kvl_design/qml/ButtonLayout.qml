// The padded bottom area that holds a page's full-width main button.
import QtQuick

Column {
    id: root
    topPadding: 16
    bottomPadding: 24
    spacing: 12
    onChildrenChanged: {
        for (let i = 0; i < children.length; ++i)
            children[i].width = Qt.binding(() => root.width)
    }
}
