// The load footer of a pull-to-refresh list: the classic indicator at the list's end, as high as the trigger
// distance while a load runs or has just finished, and empty otherwise.
import QtQuick
import Korvella.Components

Item {
    id: footer
    property int mode: ListDecisions.Inactive
    property int result: ListDecisions.NoResult
    property real triggerDistance: 50
    property int alignment: Qt.AlignVCenter
    readonly property bool open: mode === ListDecisions.Processing || mode === ListDecisions.Processed
                                 || mode === ListDecisions.Done
    implicitHeight: open ? triggerDistance : 0

    ClassicIndicator {
        objectName: "loadIndicator"
        width: footer.width
        offset: footer.height
        triggerDistance: footer.triggerDistance
        alignment: footer.alignment
        mode: footer.mode
        result: footer.result
    }
}
