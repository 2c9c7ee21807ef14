# syntax=docker/dockerfile:1
# Sample: a two-stage build.
FROM debian:12-slim AS build
ARG VERSION=1.2.3
ENV APP_HOME=/opt/app \
    PATH="/opt/app/bin:${PATH}"
RUN apt-get update && \
    apt-get install -y --no-install-recommends build-essential && \
    echo "not # a comment"
COPY --chown=app:app . ${APP_HOME}
WORKDIR $APP_HOME

FROM debian:12-slim
COPY --from=build /opt/app /opt/app
EXPOSE 8080
USER app
ENTRYPOINT ["/opt/app/bin/server", "--port", "8080"]
