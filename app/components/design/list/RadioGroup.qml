// The single-choice group that radio rows inside it join: `groupValue` is the chosen value, and a choice is
// reported to `changeHandler`.
import QtQuick

Item {
    readonly property bool kvlRadioGroup: true
    property var groupValue: undefined
    property var changeHandler: null
    default property alias content: holder.data
    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height
    Item {
        id: holder
        width: parent.width
        height: childrenRect.height
        onChildrenChanged: {
                for (let i = 0; i < children.length; ++i)
                    children[i].width = Qt.binding(() => holder.width)
            }
    }
}
