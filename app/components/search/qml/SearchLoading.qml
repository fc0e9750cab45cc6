// While a search that is not paged runs: a centred spinner over the whole area.
import QtQuick
import Korvella.Design

Item {
    LoadingIndicator2 { objectName: "searchLoading"; anchors.centerIn: parent; size: 36 }
}
