// The states of a paged result list over the space it fills: the first page loading or failed, nothing found.
import QtQuick
import Korvella.Design
import Korvella.Components

Item {
    id: states
    required property QtObject paging
    LoadingIndicator2 {
        objectName: "searchFirstPageLoading"
        visible: states.paging.firstPageLoading
        anchors.centerIn: parent
        size: 36
    }
    BadConnectionWidget {
        objectName: "searchFirstPageError"
        visible: states.paging.firstPageError
        anchors.fill: parent
        reload: function() { states.paging.retry() }
    }
    NoSearchResultsWidget {
        objectName: "searchNoResults"
        visible: states.paging.showEmpty
        anchors.fill: parent
    }
}
