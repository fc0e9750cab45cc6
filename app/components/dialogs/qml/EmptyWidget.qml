// The general empty state: the caller's texts and optional button over the grey empty picture.
import QtQuick
import Korvella.Components

EmptyView {
    objectName: "emptyWidget"
    illustration: "EmptyGray"
}
